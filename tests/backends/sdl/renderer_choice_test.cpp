// Which OpenGL renderer strings count as a rasterizer on the processor.
#include <gtest/gtest.h>

#include "backends/sdl/renderer_choice.h"

namespace {

TEST(RendererChoice, SoftwareRasterizersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE", true},
        {"Apple Software Renderer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navy_flounder, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
        {"", false},  // not OpenGL at all: keep what SDL chose
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
