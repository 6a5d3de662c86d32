#include "core/CLinePool.h"

#include <windows.h>

#include <cstdint>
#include <new>

#include "core/FreshPages.h"

namespace {

// The system hands out address space in 64 KB steps, so a slab found from the address of one
// of its slots is where that address is rounded down to 64 KB.
constexpr size_t kSlabBytes = 64 * 1024;
// Slabs come from the system in runs of 1 MB: under Wine each mapping taken or given back costs
// about a millisecond whatever its size, which for a file of a million lines and more made
// closing it take seconds when every slab was a mapping of its own.
constexpr size_t kSlabsPerRun = 16;
constexpr size_t kRunBytes = kSlabsPerRun * kSlabBytes;

struct Run;

struct Slab {
    Slab* prev = nullptr;  // neighbours in the list of slabs with free slots
    Slab* next = nullptr;
    void* freeSlots = nullptr;  // slots freed since, each holding the next free slot
    Run* run = nullptr;
    uint32_t live = 0;    // slots in use
    uint32_t bumped = 0;  // slots handed out from the untouched end so far
    bool listed = false;
};

// One mapping of kSlabsPerRun slabs, given back to the system when none of its slots is used.
struct Run {
    char* base = nullptr;
    size_t live = 0;   // slots in use in all its slabs
    size_t begun = 0;  // slabs handed out from the start so far
};

// The first slot starts after the header, on a slot boundary.
constexpr size_t kFirstSlot = (sizeof(Slab) + CLinePool::kSlotBytes - 1) / CLinePool::kSlotBytes *
                              CLinePool::kSlotBytes;
constexpr uint32_t kSlotsPerSlab = static_cast<uint32_t>((kSlabBytes - kFirstSlot) / CLinePool::kSlotBytes);

struct PoolState {
    Slab* current = nullptr;   // where new slots come from
    Slab* withRoom = nullptr;  // other slabs with freed slots
    Run* fresh = nullptr;      // the run whose remaining slabs have not been handed out yet
    size_t slabs = 0;
};

PoolState& State()
{
    static PoolState state;
    return state;
}

Slab* SlabOf(void* memory)
{
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(memory) & ~static_cast<uintptr_t>(kSlabBytes - 1));
}

void* MapRun()
{
    void* memory = ::VirtualAlloc(nullptr, kRunBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!memory) {
        return nullptr;
    }
    if ((reinterpret_cast<uintptr_t>(memory) & (kSlabBytes - 1)) == 0) {
        return memory;
    }
    // Not on a 64 KB boundary (never seen): take one slab more of room and keep an aligned run.
    ::VirtualFree(memory, 0, MEM_RELEASE);
    char* wide = static_cast<char*>(::VirtualAlloc(nullptr, kRunBytes + kSlabBytes, MEM_RESERVE, PAGE_READWRITE));
    if (!wide) {
        return nullptr;
    }
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(wide) + kSlabBytes - 1) &
                              ~static_cast<uintptr_t>(kSlabBytes - 1);
    ::VirtualFree(wide, 0, MEM_RELEASE);
    return ::VirtualAlloc(reinterpret_cast<void*>(aligned), kRunBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void Unlist(PoolState& state, Slab* slab)
{
    if (!slab->listed) {
        return;
    }
    if (slab->prev) {
        slab->prev->next = slab->next;
    } else {
        state.withRoom = slab->next;
    }
    if (slab->next) {
        slab->next->prev = slab->prev;
    }
    slab->prev = nullptr;
    slab->next = nullptr;
    slab->listed = false;
}

void List(PoolState& state, Slab* slab)
{
    if (slab->listed) {
        return;
    }
    slab->prev = nullptr;
    slab->next = state.withRoom;
    if (state.withRoom) {
        state.withRoom->prev = slab;
    }
    state.withRoom = slab;
    slab->listed = true;
}

bool HasRoom(const Slab* slab)
{
    return slab->freeSlots || slab->bumped < kSlotsPerSlab;
}

// The next untouched slab, from a new run when the last one is all handed out.
Slab* BeginSlab(PoolState& state)
{
    if (!state.fresh) {
        auto* run = new Run();
        run->base = static_cast<char*>(MapRun());
        if (!run->base) {
            delete run;
            throw std::bad_alloc();
        }
        BringInPages(run->base, kRunBytes);
        state.fresh = run;
    }
    Run* run = state.fresh;
    auto* slab = new (run->base + run->begun * kSlabBytes) Slab();
    slab->run = run;
    if (++run->begun == kSlabsPerRun) {
        state.fresh = nullptr;
    }
    ++state.slabs;
    return slab;
}

// Gives the run back to the system; none of its slots is in use.
void ReleaseRun(PoolState& state, Run* run)
{
    for (size_t k = 0; k < run->begun; ++k) {
        auto* slab = reinterpret_cast<Slab*>(run->base + k * kSlabBytes);
        Unlist(state, slab);
        slab->~Slab();
    }
    state.slabs -= run->begun;
    if (state.fresh == run) {
        state.fresh = nullptr;
    }
    ::VirtualFree(run->base, 0, MEM_RELEASE);
    delete run;
}

}  // namespace

void* CLinePool::Allocate(size_t bytes)
{
    if (bytes != kSlotBytes) {
        return ::operator new(bytes);
    }
    PoolState& state = State();
    if (!state.current || !HasRoom(state.current)) {
        if (state.withRoom) {
            state.current = state.withRoom;
            Unlist(state, state.current);
        } else {
            state.current = BeginSlab(state);
        }
    }
    Slab* slab = state.current;
    void* slot = nullptr;
    if (slab->freeSlots) {
        slot = slab->freeSlots;
        slab->freeSlots = *static_cast<void**>(slot);
    } else {
        slot = reinterpret_cast<char*>(slab) + kFirstSlot + static_cast<size_t>(slab->bumped) * kSlotBytes;
        ++slab->bumped;
    }
    ++slab->live;
    ++slab->run->live;
    return slot;
}

void CLinePool::Free(void* memory, size_t bytes) noexcept
{
    if (!memory) {
        return;
    }
    if (bytes != kSlotBytes) {
        ::operator delete(memory);
        return;
    }
    PoolState& state = State();
    Slab* slab = SlabOf(memory);
    *static_cast<void**>(memory) = slab->freeSlots;
    slab->freeSlots = memory;
    --slab->live;
    Run* run = slab->run;
    --run->live;
    if (run->live == 0) {
        if (state.current && state.current->run == run) {
            state.current = nullptr;
        }
        ReleaseRun(state, run);
        return;
    }
    if (slab != state.current) {
        List(state, slab);
    }
}

size_t CLinePool::SlabCount()
{
    return State().slabs;
}
