#pragma once
// A fresh machine and player for each test, with a folder of its own as
// the machine's drive, where the test writes its module files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"

struct SinkSample {
    int channel;
    uint8_t value;
    uint64_t timeNs;
};

class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Tests that need a small heap or another sound card say so here.
    virtual MachineSettings Settings() { return MachineSettings{}; }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
    // Every sample the devices gave the host since the test began.
    const std::vector<SinkSample>& Heard();
    std::vector<uint8_t> HeardValues(int channel = 0);
    void ForgetHeard();

    std::string folder;
};
