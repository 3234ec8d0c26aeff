#include "reader/viewers/pcx16_viewer.h"

void ShowPcx16(const std::string&) {}
