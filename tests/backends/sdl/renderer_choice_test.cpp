// Which OpenGL renderer strings count as a rasterizer on the processor, and which machines plainly have no
// GPU for OpenGL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/renderer_choice.h"

namespace {

// The match has to ignore case, since LLVMPIPE counts as well as llvmpipe, and it cannot rest on
// the word LLVM alone: the AMD row names LLVM 15.0.6 and is still a GPU.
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

namespace {

// A null value stands for an unset variable. The listed words count only as a whole: "no" leaves
// Mesa unforced while "nope" forces it, so comparing just the first letters would break the last
// row.
TEST(RendererChoice, MesaForcedToSoftwareReadsTheVariableAsMesaDoes) {
    struct Case {
        const char* value;
        bool forced;
    };
    const Case cases[] = {
        {nullptr, false}, {"0", false}, {"no", false},  {"N", false},   {"false", false},
        {"F", false},     {"1", true},  {"true", true}, {"yes", true},  {"", true},
        {"2", true},      {"on", true}, {"TRUE", true}, {"nope", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::MesaForcedToSoftware(c.value), c.forced)
            << (c.value != nullptr ? c.value : "(unset)");
}

TEST(RendererChoice, AGpuDeviceIsOneOfDrmNvidiaOrWsl) {
    namespace fs = std::filesystem;
    struct Case {
        std::vector<const char*> entries;  // paths under the device directory; a trailing / makes a folder
        bool gpu;
    };
    // A dri folder counts only once it holds a card or renderD entry; by-path alone is not enough.
    // The last row keeps a bare "nvidia" or "dri" prefix from passing as a device.
    const Case cases[] = {
        {{}, false},
        {{"null", "tty0", "kvm", "fuse"}, false},
        {{"dri/"}, false},
        {{"dri/by-path/"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"dri/by-path/", "dri/card1", "dri/renderD129"}, true},
        {{"nvidia0"}, true},
        {{"nvidiactl"}, true},
        {{"dxg"}, true},
        {{"nvidia-modeset-not-a-gpu", "dri-not-a-folder"}, false},
    };
    const fs::path base = fs::path(testing::TempDir()) / "karvun-gpu-devices";
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own numbered folder, emptied first, so neither another case nor an
        // earlier aborted run can leave a device behind.
        const fs::path dev = base / std::to_string(n++);
        fs::remove_all(dev);
        fs::create_directories(dev);
        std::string listed;
        for (const char* entry : c.entries) {
            const std::string name(entry);
            listed += name + " ";
            if (name.back() == '/') {
                fs::create_directories(dev / name);
            } else {
                // An ofstream creates no folders, so for "dri/card0" the dri folder must exist
                // before the file is opened. The entries are ordinary files, so the check has to
                // go by name and not by device type.
                fs::create_directories((dev / name).parent_path());
                std::ofstream(dev / name).put('\n');
            }
        }
        EXPECT_EQ(backend::HasGpuDevice(dev.c_str()), c.gpu) << listed;
        // Without a GPU device, or with Mesa forced, OpenGL can only be a software rasterizer.
        EXPECT_EQ(backend::OpenGlCanOnlyBeSoftware(dev.c_str(), nullptr), !c.gpu) << listed;
        // "1" overrides even a present GPU such as dri/card0, while "0" below gives the same
        // answer as an unset variable.
        EXPECT_TRUE(backend::OpenGlCanOnlyBeSoftware(dev.c_str(), "1")) << listed;
        EXPECT_EQ(backend::OpenGlCanOnlyBeSoftware(dev.c_str(), "0"), !c.gpu) << listed;
    }
    fs::remove_all(base);
    // With the base folder gone, this path cannot exist; a missing device directory must give
    // false, not an exception.
    EXPECT_FALSE(backend::HasGpuDevice((base / "missing").c_str()));
}

}  // namespace
