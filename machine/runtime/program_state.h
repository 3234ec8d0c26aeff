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
#include <type_traits>
#include <utility>
#include <vector>

struct ProgramStateEntry {
    std::function<void()> enter;  // sets the running program's value aside, starts a fresh one
    std::function<void()> leave;  // puts the value set aside back
    std::function<void()> reset;  // fresh, with nothing set aside
};

void AddProgramStateEntry(ProgramStateEntry entry);

// Fresh is the value the variable had when the process started, which is
// what the registration sees (it follows the definition); state that cannot
// be copied starts from its default instead.
template <typename T>
bool RegisterProgramState(T& state) {
    std::shared_ptr<const T> initial;
    if constexpr (std::is_copy_constructible_v<T>) initial = std::make_shared<const T>(state);
    auto fresh = [initial] {
        if constexpr (std::is_copy_constructible_v<T>)
            return T(*initial);
        else
            return T{};
    };
    auto setAside = std::make_shared<std::vector<T>>();
    AddProgramStateEntry({[&state, setAside, fresh] {
                              setAside->push_back(std::move(state));
                              state = fresh();
                          },
                          [&state, setAside] {
                              state = std::move(setAside->back());
                              setAside->pop_back();
                          },
                          [&state, setAside, fresh] {
                              setAside->clear();
                              state = fresh();
                          }});
    return true;
}

// The run time's side: around each program's run, outermost first.
void EnterProgramState();
void LeaveProgramState();
// A new machine: no program has run on it yet.
void ResetProgramState();
