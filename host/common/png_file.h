#pragma once
// A captured frame as an 8-bit RGB PNG file.

#include <string>

#include "host/common/capture.h"

bool WritePng(const std::string& path, const RgbFrame& frame);
