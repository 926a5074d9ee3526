// Reads a GIF from memory with giflib, as a decoder independent of Qt's and
// of the client's own, to check what the catalogue carries.
#pragma once

#include <QByteArray>

struct GifFacts {
    bool readable = false;
    int width = 0;
    int height = 0;
    int frames = 0;
    int shortestDelayCs = 0;   // centiseconds
    bool loopsForever = false; // carries the application loop block
    bool hasTransparency = false;
};

GifFacts ReadGifFacts(const QByteArray& bytes);
