// PrintScreen's picture: a 16-colour indexed PNG under the first free "brovik-NNNN.png".
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

namespace host {

// Writes a 16-colour indexed PNG (4 bits a pixel). False, with a reason in `error`, on failure.
bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     const Rgb* palette, std::string* error);
// "brovik-NNNN.png" with the first NNNN from 0001 not taken in `directory`; empty when all are.
std::string NextScreenshotName(const std::string& directory);
// Saves the 640 x 350 screen under the next free name in `directory` (empty: the working
// folder). Returns the path, or empty after saying on stderr why nothing was saved.
std::string SaveScreenshot(const std::string& directory, const uint8_t* pixels, const Rgb* palette);

}  // namespace host
