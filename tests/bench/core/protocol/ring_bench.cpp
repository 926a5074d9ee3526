// Enqueue and take of one 272-byte message through the send ring, and append
// and take through the receive ring. The goal is no allocation and at most
// 50 ns per message; the allocations are counted by replacing operator new
// and reported as a counter per message.
#include "core/protocol/message_types.h"
#include "core/protocol/receive_queue.h"
#include "core/protocol/send_queue.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace kesto::protocol;

static void BM_SendQueueEnqueueAndTake(benchmark::State& state) {
    auto queue = std::make_unique<SendQueue>();
    MessageBuffer message = MessageBuffer::OfType(kTypePlayResult, 2);
    message.SetU32LE(20, 0x0A0B0C0D);
    MessageBuffer out;
    const long before = allocations.load();
    for (auto _ : state) {
        const EnqueueResult r = queue->EnqueueMessage(message);
        benchmark::DoNotOptimize(r);
        queue->TakeMessage(out);
        benchmark::DoNotOptimize(out);
    }
    state.counters["allocs_per_msg"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SendQueueEnqueueAndTake);

static void BM_ReceiveQueueAppendAndTake(benchmark::State& state) {
    auto queue = std::make_unique<ReceiveQueue>();
    MessageBuffer message = MessageBuffer::OfType(kTypePlayResult, 2);
    MessageBuffer out;
    const long before = allocations.load();
    for (auto _ : state) {
        const AppendResult r = queue->Append(message.Bytes());
        benchmark::DoNotOptimize(r);
        queue->TakeMessage(out);
        benchmark::DoNotOptimize(out);
    }
    state.counters["allocs_per_msg"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReceiveQueueAppendAndTake);
