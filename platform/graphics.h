// The graphics device, the texture table and the frame brackets.
#pragma once

#include <cstdint>

#include "platform/backend.h"

extern backend::Video* g_pD3D;
extern backend::Device* g_pd3dDevice;
extern backend::SpriteBatch* g_pD3DXSprite;
extern backend::Texture** g_textures;  // one entry per name given to InitSprite; null for a null name
extern int32_t g_textureCount;

constexpr uint32_t kClearColour = 0xFFC0C0C0;

void InitD3D();
void InitSprite(int32_t count, const char* const* names);
void BeginDraw();
void EndDraw();
void ReleaseSprite();
