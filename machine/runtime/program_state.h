#pragma once
// Every program keeps its module state in plain structs at file scope, as
// each DOS program had its own data segment. A module registers its struct
// here once; when the run time starts a program, every registered struct
// is set aside and starts fresh, and when the program ends the one set
// aside comes back, so a parent finds its state as it left it.
//
//     static MenuState state;
//     [[maybe_unused]] static const bool stateKept = RegisterProgramState(state);

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct ProgramStateEntry {
    std::function<void()> enter;  // sets the running program's value aside, starts a fresh one
    std::function<void()> leave;  // puts the value set aside back
};

void AddProgramStateEntry(ProgramStateEntry entry);

template <typename T>
bool RegisterProgramState(T& state) {
    auto setAside = std::make_shared<std::vector<T>>();
    AddProgramStateEntry({[&state, setAside] {
                              setAside->push_back(std::move(state));
                              state = T{};
                          },
                          [&state, setAside] {
                              state = std::move(setAside->back());
                              setAside->pop_back();
                          }});
    return true;
}

// The run time's side: around each program's run, outermost first.
void EnterProgramState();
void LeaveProgramState();
