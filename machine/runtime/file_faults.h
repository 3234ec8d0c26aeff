#pragma once
// The fault hook: a drive that fails where a test says, so that every
// failure path of the programs can be driven. Faults belong to the
// machine, not to a program: a parent's fault can hit its child.

#include <string>

enum class FileOperation { Open, Read, Write, Seek };

// The nth (1-based) operation of this kind on a file of this name (in any
// letter case) fails with the given DOS error.
void InjectFileFault(const std::string& name, FileOperation operation, int nth, int dosError);
void ClearFileFaults();

// The file modules' side: the DOS error this operation fails with, or 0.
// Asking counts the operation.
int InjectedFault(const std::string& name, FileOperation operation);
