// The graphics device, the texture table with its size test, and the brackets of every frame.
#include "platform/graphics.h"

#include <cstdio>

#include "platform/asset_files/asset_check.h"
#include "platform/frame_log.h"
#include "platform/host_path.h"
#include "platform/player_hooks.h"
#include "platform/window.h"

backend::Video* g_pD3D = nullptr;
backend::Device* g_pd3dDevice = nullptr;
backend::SpriteBatch* g_pD3DXSprite = nullptr;

namespace {
// One entry per name given to InitSprite, null for a null name; only this file reads it.
backend::Texture** g_textures = nullptr;
int32_t g_textureCount = 0;

[[noreturn]] void FatalFileError(const char* format, const char* name) {
    char message[512];  // MENDED(message-buffers): 80 bytes would cut a long file name
    std::snprintf(message, sizeof message, format, name);
    ExplainDataRoot();
    FatalError(message);
}
}  // namespace

void InitD3D() {
    g_pD3D = backend::CreateVideo();
    if (g_pD3D == nullptr) FatalError("Direct3DCreate9");
    g_pd3dDevice = backend::CreateDevice(g_pD3D, g_hWnd);
    if (g_pd3dDevice == nullptr) FatalError("g_pD3D->CreateDevice");
    OpenFrameLog();
}

void InitSprite(int32_t count, const char* const* names) {
    if (g_pd3dDevice == nullptr) return;
    g_pD3DXSprite = backend::CreateSpriteBatch(g_pd3dDevice);
    if (g_pD3DXSprite == nullptr) FatalError("D3DXCreateSprite");
    if (count <= 0) return;
    g_textures = new backend::Texture*[static_cast<size_t>(count)]();
    g_textureCount = count;
    for (int32_t i = 0; i < count; ++i) {
        if (names[i] == nullptr) continue;  // the entry stays empty and draws nothing
        char path[kHostPathSize];
        int32_t width = 0;
        int32_t height = 0;
        // MENDED(header-first): the header's verdict comes before any decoder: a bitmap of another size is
        // never decoded, and a file the back end could not load (or a FIFO, or a device) never reaches it.
        BitmapVerdict verdict = BitmapVerdict::NotFound;
        if (ToHostPath(names[i], path, sizeof path))
            verdict = CheckBitmapFile(path, kAtlasSide, &width, &height);
        if (verdict == BitmapVerdict::WrongSize)
            FatalFileError("%s のサイズが256でない(InitSprite)", names[i]);
        if (verdict == BitmapVerdict::Accepted)
            g_textures[i] = backend::LoadTexture(g_pd3dDevice, path, &width, &height);
        if (g_textures[i] == nullptr) FatalFileError("%s が見つからない(InitSprite)", names[i]);
        // Kept in the table first, so that the teardown releases this one too.
        if (width != kAtlasSide || height != kAtlasSide)
            FatalFileError("%s のサイズが256でない(InitSprite)", names[i]);
    }
}

void BeginDraw() {
    if (g_pD3DXSprite == nullptr) return;
    backend::Clear(g_pd3dDevice, kClearColour);  // its result is not looked at
    if (!backend::BeginScene(g_pd3dDevice)) FatalError("g_pd3dDevice->BeginScene");
    // KEPT(doubled-g): the message names the sprite object with a doubled g, as the game always did.
    if (!backend::BeginBatch(g_pD3DXSprite)) FatalError("gg_pD3DXSprite->Begin");
    if (const auto hook = PlayerHooksInUse().frameBegins) hook(g_pd3dDevice, kClearColour);
}

void EndDraw() {
    if (g_pD3DXSprite == nullptr) return;
    if (!backend::EndBatch(g_pD3DXSprite)) FatalError("g_pD3DXSprite->End()");
    if (!backend::EndScene(g_pd3dDevice)) FatalError("g_pd3dDevice->EndScene()");
    if (const auto hook = PlayerHooksInUse().beforePresent) hook(g_pd3dDevice);
    // MENDED(device-reset): a frame that could not be shown (a lost device) ended the game; it is skipped
    // instead, the game goes on at its pace, and the picture comes back once the device is back.
    const backend::Presented presented = backend::Present(g_pd3dDevice);
    // The frame log has every frame shown (a hidden window's too, which keep their pace), not the skipped.
    if (presented == backend::Presented::Shown) LogFramePresented();
    if (presented == backend::Presented::Failed) FatalError("g_pd3dDevice->Present");
}

void ReleaseSprite() {
    for (int32_t i = 0; i < g_textureCount; ++i) {
        if (g_textures[i] != nullptr) {
            backend::ReleaseTexture(g_textures[i]);
            g_textures[i] = nullptr;
        }
    }
    g_textureCount = 0;
    delete[] g_textures;
    g_textures = nullptr;
    if (g_pD3DXSprite != nullptr) {
        backend::ReleaseSpriteBatch(g_pD3DXSprite);
        g_pD3DXSprite = nullptr;
    }
}

void ReleaseD3D() {
    if (g_pd3dDevice != nullptr) {
        backend::ReleaseDevice(g_pd3dDevice);
        g_pd3dDevice = nullptr;
        CloseFrameLog();
    }
    if (g_pD3D != nullptr) {
        backend::ReleaseVideo(g_pD3D);
        g_pD3D = nullptr;
    }
}

void DrawTextureRect(int32_t texture, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                     int32_t y) {
    // MENDED(texture-range): a texture number outside the table draws nothing; it was read past the table's
    // end.
    if (g_pD3DXSprite == nullptr || texture < 0 || texture >= g_textureCount) return;
    backend::Texture* entry = g_textures[texture];
    if (entry == nullptr) return;
    backend::DrawTexture(g_pD3DXSprite, entry, left, top, width, height, x, y);
    if (const auto hook = PlayerHooksInUse().sprite) hook(entry, left, top, width, height, x, y);
}

backend::Texture* LoadedTexture(int32_t texture) {
    if (texture < 0 || texture >= g_textureCount) return nullptr;
    return g_textures[texture];
}
