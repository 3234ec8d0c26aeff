#pragma once
// A fresh machine for each test.
#include <gtest/gtest.h>

#include "machine/machine.h"

class MachineTest : public ::testing::Test {
  protected:
    void SetUp() override { CreateMachine(Settings()); }
    void TearDown() override { DestroyMachine(); }
    virtual MachineSettings Settings() { return MachineSettings{}; }
};
