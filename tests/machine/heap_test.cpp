// The heap arena: allocate and free by size, mark and release, the largest
// free block, and the overflow stop.
#include "machine/runtime/heap.h"

#include "machine/runtime/programs.h"
#include "machine/runtime/stop.h"
#include "tests/machine/machine_fixture.h"

namespace {

class HeapTest : public MachineTest {
  protected:
    MachineSettings Settings() override {
        MachineSettings s;
        s.heapKiB = 16;
        return s;
    }
};

TEST_F(HeapTest, FreeingMakesRoomAgainAndNeighboursMerge) {
    EXPECT_EQ(HeapLargestFreeBlock(), 16384u);
    void* a = HeapAllocate(1000);
    void* b = HeapAllocate(1000);
    void* c = HeapAllocate(1000);
    EXPECT_EQ(HeapLargestFreeBlock(), 16384u - 3 * 1000);
    HeapFree(b, 1000);  // freed back to front: each merges with the hole after it
    HeapFree(a, 1000);
    EXPECT_EQ(HeapFreeTotal(), 16384u - 1000);
    void* d = HeapAllocate(2000);  // fits the merged hole of a and b
    EXPECT_EQ(d, a);
    HeapFree(c, 1000);
    HeapFree(d, 2000);
    EXPECT_EQ(HeapLargestFreeBlock(), 16384u);
}

TEST_F(HeapTest, ReleaseToMarkFreesEverythingAfterIt) {
    void* keep = HeapAllocate(100);
    HeapMark mark = MarkHeap();
    for (int i = 0; i < 30; ++i) HeapAllocate(200);
    EXPECT_LT(HeapLargestFreeBlock(), 16384u - 6000);
    ReleaseHeap(mark);
    EXPECT_EQ(HeapLargestFreeBlock(), 16384u - 104);
    EXPECT_EQ(HeapAllocate(8), static_cast<uint8_t*>(keep) + 104);
}

TEST_F(HeapTest, ReleaseFreesBlocksEvenWhenAHoleBelowTheMarkWouldFitThem) {
    void* big = HeapAllocate(4000);
    HeapAllocate(1000);
    HeapFree(big, 4000);  // a hole below the mark
    size_t before = HeapFreeTotal();
    for (int round = 0; round < 3; ++round) {
        HeapMark mark = MarkHeap();
        for (int i = 0; i < 20; ++i) HeapAllocate(200);
        ReleaseHeap(mark);
        EXPECT_EQ(HeapFreeTotal(), before);
    }
    EXPECT_EQ(HeapAllocate(4000), big);  // usable again once no mark stands
}

void AllocateTooMuch() { HeapAllocate(20000); }

TEST_F(HeapTest, OverflowIsRuntimeError203) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(AllocateTooMuch), 203);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Runtime error 203 at "), std::string::npos);
}

}  // namespace
