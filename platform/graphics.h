// The graphics device, the texture table and the frame brackets.
#pragma once

#include <cstdint>

#include "platform/backend.h"

extern backend::Video* g_pD3D;
extern backend::Device* g_pd3dDevice;
extern backend::SpriteBatch* g_pD3DXSprite;

constexpr uint32_t kClearColour = 0xFFC0C0C0;

void InitD3D();
void InitSprite(int32_t count, const char* const* names);
void BeginDraw();
void EndDraw();
void ReleaseSprite();
void ReleaseD3D();  // the device, then the Direct3D object, each only if it exists; for Cleanup

// Adds the rectangle (left, top, width, height) of texture number `texture` to the frame's batch with its
// top-left corner at (x, y). Nothing is drawn without a batch, for a number outside the texture table, or for
// an entry left empty by a null name.
void DrawTextureRect(int32_t texture, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                     int32_t y);

// The texture of that number as InitSprite loaded it (the players' pictures copy the game's own sprites from
// it); null outside the table or before it is loaded.
backend::Texture* LoadedTexture(int32_t texture);
