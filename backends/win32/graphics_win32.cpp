// Direct3D 9 without D3DX: the device, colour-keyed textures from the game's bitmaps, a sprite batch of
// textured quads drawn in call order with point sampling, and the paced, aspect-kept presentation.
#include <cstdint>

#include "backends/win32/frame_pacer_win32.h"
#include "backends/win32/win32_objects.h"
#include "platform/asset_files/asset_check.h"
#include "platform/asset_files/bitmap_decode.h"
#include "platform/diagnostics.h"
#include "platform/lost_presents.h"
#include "platform/players.h"

namespace backend {

struct SpriteBatch {
    struct Vertex {
        float x, y, z, rhw;
        float u, v;
    };
    static constexpr DWORD kFormat = D3DFVF_XYZRHW | D3DFVF_TEX1;
    static constexpr int32_t kMaxQuads = 512;  // a frame draws at most 281 sprites

    Device* device = nullptr;
    Vertex vertices[kMaxQuads * 6];
    int32_t quads = 0;
    Texture* texture = nullptr;  // the texture of the quads waiting in vertices
    bool failed = false;
};

namespace {

constexpr UINT kPictureWidth = 640;
constexpr UINT kPictureHeight = 480;

Video g_video;
uint32_t g_clearColour = 0xFFC0C0C0;
// The batch between its BeginBatch and EndBatch, flushed before a filled rectangle so that the call order
// holds.
SpriteBatch* g_openBatch = nullptr;
// The batch of the players' own pictures (the paused picture), whose copies are not kept.
SpriteBatch g_playerBatch;
// Between a BeginScene and its EndScene: a rectangle drawn outside one makes a scene of its own.
bool g_inScene = false;
// The presents so far, numbered for the lost-picture fault switch.
int64_t g_presents = 0;
LostPresents g_lostPresents;

template <typename T>
void ReleaseCom(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

void ClientSize(HWND hwnd, UINT& width, UINT& height) {
    RECT client{};
    GetClientRect(hwnd, &client);
    width = static_cast<UINT>(client.right - client.left);
    height = static_cast<UINT>(client.bottom - client.top);
}

// The device's own pool does not survive a reset: the picture the frame is drawn into lives there.
void ReleaseDefaultPool(Device& device) {
    ReleaseCom(device.backBuffer);
    ReleaseCom(device.pictureSurface);
    ReleaseCom(device.picture);
}

bool MakeDefaultPool(Device& device) {
    if (FAILED(device.device->CreateTexture(kPictureWidth, kPictureHeight, 1, D3DUSAGE_RENDERTARGET,
                                            D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &device.picture, nullptr)) ||
        FAILED(device.picture->GetSurfaceLevel(0, &device.pictureSurface)) ||
        FAILED(device.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &device.backBuffer))) {
        ReleaseDefaultPool(device);
        return false;
    }
    return true;
}

bool ResetDevice(Device& device) {
    ReleaseDefaultPool(device);
    if (const HRESULT reset = device.device->Reset(&device.params); FAILED(reset)) {
        // Lost again before the reset could be made: tried again at the next frame.
        if (reset == D3DERR_DEVICELOST) {
            device.lost = true;
            return true;
        }
        NoteHresult("IDirect3DDevice9::Reset", reset);
        return false;
    }
    return MakeDefaultPool(device);
}

// Whether the device can be reset: the device's own answer, or the fault switch's while it holds.
HRESULT Cooperation(Device& device) {
    if (g_lostPresents.Lost(g_presents)) return D3DERR_DEVICELOST;
    if (device.lostByFault) {
        device.lostByFault = false;
        return D3DERR_DEVICENOTRESET;  // as a real device says once it can be reset
    }
    return device.device->TestCooperativeLevel();
}

// A lost device is reset once it allows it; false while it stays lost, and on a failure for good (then
// failed is set).
bool Recover(Device& device, bool& failed) {
    const HRESULT cooperation = Cooperation(device);
    if (cooperation == D3DERR_DEVICELOST) return false;
    if (cooperation == D3DERR_DEVICENOTRESET || cooperation == D3D_OK) {
        device.lost = false;
        if (cooperation == D3DERR_DEVICENOTRESET && !ResetDevice(device)) {
            failed = true;
            return false;
        }
        if (device.lost) return false;
        VerboseNote("the Direct3D device is back after %lld frames: the picture is shown again",
                    static_cast<long long>(g_presents - device.lostAt));
        return true;
    }
    NoteHresult("IDirect3DDevice9::TestCooperativeLevel", cooperation);
    failed = true;
    return false;
}

// The back buffer follows the client area, so that the picture is scaled by our own point-sampled copy and
// stays crisp; a minimised window (no client area) keeps the old size.
bool FollowWindowSize(Device& device) {
    if (device.window == nullptr || !device.window->resized) return true;
    device.window->resized = false;
    UINT width = 0;
    UINT height = 0;
    ClientSize(device.window->hwnd, width, height);
    if (width == 0 || height == 0) return true;
    if (width == device.params.BackBufferWidth && height == device.params.BackBufferHeight) return true;
    device.params.BackBufferWidth = width;
    device.params.BackBufferHeight = height;
    return ResetDevice(device);
}

// The largest rectangle of the picture's shape that fits the back buffer, centred.
RECT ScaledPicture(const D3DPRESENT_PARAMETERS& params) {
    const LONG width = static_cast<LONG>(params.BackBufferWidth);
    const LONG height = static_cast<LONG>(params.BackBufferHeight);
    LONG w = width;
    LONG h = width * static_cast<LONG>(kPictureHeight) / static_cast<LONG>(kPictureWidth);
    if (h > height) {
        h = height;
        w = height * static_cast<LONG>(kPictureWidth) / static_cast<LONG>(kPictureHeight);
    }
    // Whole multiples only, when the player asks for them and one fits.
    if (const LONG multiple = w / static_cast<LONG>(kPictureWidth);
        ChosenWindow().integerScaling && multiple >= 1) {
        w = multiple * static_cast<LONG>(kPictureWidth);
        h = multiple * static_cast<LONG>(kPictureHeight);
    }
    const LONG left = (width - w) / 2;
    const LONG top = (height - h) / 2;
    return RECT{left, top, left + w, top + h};
}

void Flush(SpriteBatch& batch) {
    if (batch.quads == 0) return;
    IDirect3DDevice9* device = batch.device->device;
    if (FAILED(device->SetTexture(0, batch.texture->texture)) ||
        FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(batch.quads * 2), batch.vertices,
                                       sizeof(SpriteBatch::Vertex))))
        batch.failed = true;
    batch.quads = 0;
}

// The sprites' state: alpha blending over what is drawn, no depth, no lighting; the texel's colour and alpha
// as they are, point-sampled.
bool UseSpriteState(IDirect3DDevice9* d) {
    return SUCCEEDED(d->SetFVF(SpriteBatch::kFormat)) &&
           SUCCEEDED(d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE)) &&
           SUCCEEDED(d->SetRenderState(D3DRS_LIGHTING, FALSE)) &&
           SUCCEEDED(d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE)) &&
           SUCCEEDED(d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE)) &&
           SUCCEEDED(d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE)) &&
           SUCCEEDED(d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA)) &&
           SUCCEEDED(d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA)) &&
           SUCCEEDED(d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1)) &&
           SUCCEEDED(d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE)) &&
           SUCCEEDED(d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1)) &&
           SUCCEEDED(d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)) &&
           SUCCEEDED(d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE)) &&
           SUCCEEDED(d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT)) &&
           SUCCEEDED(d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT)) &&
           SUCCEEDED(d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE)) &&
           SUCCEEDED(d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP)) &&
           SUCCEEDED(d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP));
}

// The 640 x 480 picture onto the back buffer, point-sampled with its aspect kept, bars in the clear colour,
// and shown. A lost device skips the frame, and is reset as soon as it allows it. Only the game's frames
// (gameFrame) wait for their deadline; the players' own pictures go at once.
Presented ShowFrame(Device& device, bool gameFrame) {
    const int64_t number = g_presents;
    IDirect3DDevice9* d = device.device;
    bool failed = false;
    if (device.lost && !Recover(device, failed)) {
        if (gameFrame) PaceFrame();  // a frame not shown keeps its time all the same
        ++g_presents;
        return failed ? Presented::Failed : Presented::Skipped;
    }
    const RECT target = ScaledPicture(device.params);
    d->SetRenderTarget(0, device.backBuffer);
    d->Clear(0, nullptr, D3DCLEAR_TARGET, g_clearColour, 1.0f, 0);
    const HRESULT copied =
        d->StretchRect(device.pictureSurface, nullptr, device.backBuffer, &target, D3DTEXF_POINT);
    // Drawn before the wait, so that only the present follows the deadline; the game's frame waits for its
    // deadline, so the time it took to draw does not shift it. The players' own pictures go at once.
    if (gameFrame) PaceFrame();
    const HRESULT result =
        g_lostPresents.Lost(number) ? D3DERR_DEVICELOST : d->Present(nullptr, nullptr, nullptr, nullptr);
    ++g_presents;
    if (result == D3DERR_DEVICELOST) {
        // MENDED(device-reset): a lost device (a locked screen, a UAC prompt, a display change) ended the
        // game and lost the game in play; the frames are skipped until the device can be reset, and the game
        // goes on.
        device.lost = true;
        device.lostByFault = g_lostPresents.Lost(number);
        device.lostAt = number;
        VerboseNote("the Direct3D device is lost: frames are not shown until it is back, the game goes on");
        return Presented::Skipped;
    }
    if (FAILED(copied)) NoteHresult("IDirect3DDevice9::StretchRect", copied);
    if (FAILED(result)) NoteHresult("IDirect3DDevice9::Present", result);
    if (FAILED(copied) || FAILED(result)) return Presented::Failed;
    return FollowWindowSize(device) ? Presented::Shown : Presented::Failed;
}

}  // namespace

Video* CreateVideo() {
    if (g_video.d3d != nullptr) return nullptr;
    g_video.d3d = Direct3DCreate9(D3D_SDK_VERSION);
    return g_video.d3d != nullptr ? &g_video : nullptr;
}

void ReleaseVideo(Video* video) {
    if (video != nullptr) ReleaseCom(video->d3d);
}

Device* CreateDevice(Video* video, Window* window) {
    if (video == nullptr || video->d3d == nullptr || window == nullptr || window->hwnd == nullptr)
        return nullptr;
    auto* device = new Device;
    device->window = window;
    ClientSize(window->hwnd, device->params.BackBufferWidth, device->params.BackBufferHeight);
    if (device->params.BackBufferWidth == 0 || device->params.BackBufferHeight == 0) {
        device->params.BackBufferWidth = kPictureWidth;
        device->params.BackBufferHeight = kPictureHeight;
    }
    device->params.BackBufferFormat = D3DFMT_UNKNOWN;
    device->params.BackBufferCount = 1;
    device->params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    device->params.hDeviceWindow = window->hwnd;
    device->params.Windowed = TRUE;
    // Vsync against tearing; the pacer holds the game to 60 frames a second whatever the display does.
    device->params.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    if (FAILED(video->d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window->hwnd,
                                        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &device->params,
                                        &device->device))) {
        delete device;
        return nullptr;
    }
    if (!MakeDefaultPool(*device)) {
        device->device->Release();
        delete device;
        return nullptr;
    }
    window->resized = false;
    g_lostPresents = LostPresentsFromEnvironment();
    g_presents = 0;
    g_playerBatch.device = device;
    StartPacer();
    return device;
}

void ReleaseDevice(Device* device) {
    if (device == nullptr) return;
    StopPacer();
    ReleaseDefaultPool(*device);
    ReleaseCom(device->device);
    delete device;
}

SpriteBatch* CreateSpriteBatch(Device* device) {
    if (device == nullptr) return nullptr;
    auto* batch = new SpriteBatch;
    batch->device = device;
    return batch;
}

void ReleaseSpriteBatch(SpriteBatch* batch) {
    delete batch;
}

Texture* LoadTexture(Device* device, const char* path, int32_t* width, int32_t* height) {
    if (device == nullptr || path == nullptr) return nullptr;
    // Every bitmap the shared verdict accepts, decoded by the shared decoder that accepts exactly those.
    DecodedBitmap image;
    if (DecodeBitmapFile(path, kAtlasSide, image) != BitmapVerdict::Accepted) return nullptr;
    *width = image.width;
    *height = image.height;
    // The managed pool keeps a copy in memory, so the texture survives a device reset.
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(device->device->CreateTexture(static_cast<UINT>(image.width), static_cast<UINT>(image.height),
                                             1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)))
        return nullptr;
    D3DLOCKED_RECT locked;
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) {
        texture->Release();
        return nullptr;
    }
    for (int32_t y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgb24 c = image.At(x, y);
            // Pure black, exactly, is the colour key: transparent black. Every other texel is opaque.
            row[x] = c == Rgb24{} ? 0u : 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
        }
    }
    texture->UnlockRect(0);
    return new Texture{texture, static_cast<float>(image.width), static_cast<float>(image.height)};
}

void ReleaseTexture(Texture* texture) {
    if (texture == nullptr) return;
    ReleaseCom(texture->texture);
    delete texture;
}

void Clear(Device* device, uint32_t argb) {
    if (device == nullptr) return;
    g_clearColour = argb;
    device->device->SetRenderTarget(0, device->pictureSurface);
    device->device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0);
}

bool BeginScene(Device* device) {
    if (device == nullptr) return false;
    if (FAILED(device->device->SetRenderTarget(0, device->pictureSurface))) return false;
    g_inScene = SUCCEEDED(device->device->BeginScene());
    return g_inScene;
}

bool BeginBatch(SpriteBatch* batch) {
    if (batch == nullptr) return false;
    batch->quads = 0;
    batch->texture = nullptr;
    batch->failed = false;
    g_openBatch = batch;
    // Point sampling is set here, once the batch has begun, so nothing set before can blur the sprites.
    return UseSpriteState(batch->device->device);
}

void DrawTexture(SpriteBatch* batch, Texture* texture, int32_t left, int32_t top, int32_t width,
                 int32_t height, int32_t x, int32_t y) {
    if (batch == nullptr || texture == nullptr || texture->texture == nullptr) return;
    // Quads of one texture in a row go out together; a change of texture keeps the call order.
    if (texture != batch->texture || batch->quads == SpriteBatch::kMaxQuads) {
        Flush(*batch);
        batch->texture = texture;
    }
    // Pixel centres lie on whole coordinates: half a pixel back maps each texel onto one pixel exactly.
    const float x0 = static_cast<float>(x) - 0.5f;
    const float y0 = static_cast<float>(y) - 0.5f;
    const float x1 = x0 + static_cast<float>(width);
    const float y1 = y0 + static_cast<float>(height);
    const float u0 = static_cast<float>(left) / texture->width;
    const float v0 = static_cast<float>(top) / texture->height;
    const float u1 = static_cast<float>(left + width) / texture->width;
    const float v1 = static_cast<float>(top + height) / texture->height;
    SpriteBatch::Vertex* v = batch->vertices + batch->quads * 6;
    v[0] = {x0, y0, 0.0f, 1.0f, u0, v0};
    v[1] = {x1, y0, 0.0f, 1.0f, u1, v0};
    v[2] = {x0, y1, 0.0f, 1.0f, u0, v1};
    v[3] = {x1, y0, 0.0f, 1.0f, u1, v0};
    v[4] = {x1, y1, 0.0f, 1.0f, u1, v1};
    v[5] = {x0, y1, 0.0f, 1.0f, u0, v1};
    ++batch->quads;
}

bool EndBatch(SpriteBatch* batch) {
    if (batch == nullptr) return false;
    Flush(*batch);
    batch->texture = nullptr;
    if (g_openBatch == batch) g_openBatch = nullptr;
    return !batch->failed;
}

bool EndScene(Device* device) {
    if (device == nullptr) return false;
    g_inScene = false;
    return SUCCEEDED(device->device->EndScene());
}

Presented Present(Device* device) {
    if (device == nullptr) return Presented::Failed;
    return ShowFrame(*device, true);
}

bool ShowsPicture() {
    return true;
}

uint64_t ClockMicroseconds() {
    return PacerMicroseconds();
}

// --- The players' pictures.

void FillPictureRect(Device* device, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb) {
    if (device == nullptr || device->device == nullptr) return;
    IDirect3DDevice9* d = device->device;
    if (g_openBatch != nullptr) Flush(*g_openBatch);  // what was drawn before goes under the rectangle
    struct Vertex {
        float x, y, z, rhw;
        DWORD colour;
    };
    const float x0 = static_cast<float>(x) - 0.5f;
    const float y0 = static_cast<float>(y) - 0.5f;
    const float x1 = x0 + static_cast<float>(width);
    const float y1 = y0 + static_cast<float>(height);
    const Vertex quad[6] = {{x0, y0, 0, 1, argb}, {x1, y0, 0, 1, argb}, {x0, y1, 0, 1, argb},
                            {x1, y0, 0, 1, argb}, {x1, y1, 0, 1, argb}, {x0, y1, 0, 1, argb}};
    const bool ownScene = !g_inScene;
    if (ownScene) {
        d->SetRenderTarget(0, device->pictureSurface);
        d->BeginScene();
    }
    d->SetTexture(0, nullptr);
    d->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(Vertex));
    UseSpriteState(d);  // the sprites after it draw as before
    if (ownScene) d->EndScene();
}

void BeginPlayerPicture(Device* device, uint32_t argb) {
    if (device == nullptr || device->device == nullptr) return;
    IDirect3DDevice9* d = device->device;
    g_clearColour = argb;
    d->SetRenderTarget(0, device->pictureSurface);
    d->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0);
    g_inScene = SUCCEEDED(d->BeginScene());
    g_playerBatch.device = device;
    BeginBatch(&g_playerBatch);
}

void CopyToPlayerPicture(Device* device, Texture* texture, int32_t left, int32_t top, int32_t width,
                         int32_t height, int32_t x, int32_t y) {
    if (device == nullptr || g_playerBatch.device != device) return;
    DrawTexture(&g_playerBatch, texture, left, top, width, height, x, y);
}

void ShowPlayerPicture(Device* device) {
    if (device == nullptr || device->device == nullptr) return;
    EndBatch(&g_playerBatch);
    if (g_inScene) device->device->EndScene();
    g_inScene = false;
    // At once, off the frame grid: the paused picture is redrawn when the window asks, not per frame.
    ShowFrame(*device, false);
}

}  // namespace backend
