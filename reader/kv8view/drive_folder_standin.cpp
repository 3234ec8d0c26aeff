// Stand-in for the run time's drive setting until it arrives: bare names
// resolve in the current folder, so only a picture there can be shown.
#include <string>

void SetDriveFolder(const std::string&) {}
