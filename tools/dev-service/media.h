#pragma once

#include <QString>
#include <string>

// Small files the service makes for its pictures and articles, so that the seed needs
// no binary files.
namespace Media {

// A PNG of `size` x `size` pixels: a disc of the colour `hue` (0-359) on white.
std::string picture(int hue, int size = 96);
// A one-page PDF whose page shows `title` (ASCII).
std::string article(const std::string& title);

}  // namespace Media
