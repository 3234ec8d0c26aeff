// The machine's hot paths: a safe point with nothing due, and rendering a
// frame of each kind of mode for a host.
#include <benchmark/benchmark.h>

#include <vector>

#include "machine/machine.h"
#include "machine/vga/vga.h"

namespace {

void SafePointNothingDue(benchmark::State& state) {
    CreateMachine(MachineSettings{});
    for (auto _ : state) {
        SafePoint();
        ChargeNs(1);
    }
    DestroyMachine();
}
BENCHMARK(SafePointNothingDue);

void PortReadOfAnUnclaimedPort(benchmark::State& state) {
    CreateMachine(MachineSettings{});
    for (auto _ : state) benchmark::DoNotOptimize(PortIn(0x2F0));
    DestroyMachine();
}
BENCHMARK(PortReadOfAnUnclaimedPort);

void SetMode(uint8_t mode) {
    Registers regs;
    regs.ax = mode;
    Intr(0x10, regs);
}

// Fills video memory with something that is not all one colour.
void FillPattern(uint8_t mode) {
    if (mode == 0x03) {
        for (uint16_t i = 0; i < 4000; i += 2) {
            PokeByte(0xB800, i, static_cast<uint8_t>(i * 7));
            PokeByte(0xB800, static_cast<uint16_t>(i + 1), static_cast<uint8_t>(i / 2));
        }
    } else {
        for (uint32_t i = 0; i < 64000; ++i) PokeByte(0xA000, static_cast<uint16_t>(i), static_cast<uint8_t>(i * 13));
    }
}

void RenderFrame(benchmark::State& state) {
    uint8_t mode = static_cast<uint8_t>(state.range(0));
    CreateMachine(MachineSettings{});
    SetMode(mode);
    FillPattern(mode);
    std::vector<uint32_t> rgb(720 * 480);
    uint64_t t = MachineNowNs();
    for (auto _ : state) {
        VgaRenderFrame(rgb.data(), t);
        benchmark::DoNotOptimize(rgb.data());
    }
    FrameSize size = VgaFrameSize();
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
    DestroyMachine();
}
BENCHMARK(RenderFrame)->Arg(0x03)->Arg(0x12)->Arg(0x13)->Unit(benchmark::kMicrosecond);

}  // namespace
