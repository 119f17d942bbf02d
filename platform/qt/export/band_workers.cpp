#include "platform/qt/export/band_workers.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qtplatform {

namespace {

constexpr int mostBands = 8;
constexpr int fewestRowsPerBand = 64;

int usableProcessors() {
    cpu_set_t set;
    int count = 1;
    if (sched_getaffinity(0, sizeof set, &set) == 0) count = CPU_COUNT(&set);
    return std::clamp(count, 1, mostBands);
}

// The workers, and one job at a time: its bands are handed out by number to whoever is free.
class Workers {
public:
    ~Workers() {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            waitForStarter(lock);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // Starts the threads for this many bands on a thread of its own, which ends once they are
    // made: the caller goes on meanwhile, and the first picture finds them waiting.
    void prepare(int bands) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (starter_.joinable() || static_cast<int>(threads_.size()) >= bands - 1) return;
        try {
            starter_ = std::thread([this, bands] {
                std::lock_guard<std::mutex> starting(mutex_);
                startThreads(bands);
            });
        } catch (const std::system_error&) {
        }
    }

    void run(int bands, const std::function<void(int)>& work) {
        std::unique_lock<std::mutex> lock(mutex_);
        waitForStarter(lock);
        startThreads(bands);
        work_ = &work;
        bands_ = bands;
        next_ = 0;
        finished_ = 0;
        wake_.notify_all();
        takeBands(lock);
        done_.wait(lock, [this] { return finished_ == bands_; });
        work_ = nullptr;
    }

private:
    // With the lock held, which the starter needs: released while it ends.
    void waitForStarter(std::unique_lock<std::mutex>& lock) {
        std::thread starter = std::move(starter_);
        if (!starter.joinable()) return;
        lock.unlock();
        starter.join();
        lock.lock();
    }

    // With the lock held. A thread that cannot be started (a process at its limit) leaves its
    // bands to the others and to the caller of run.
    void startThreads(int bands) {
        try {
            while (static_cast<int>(threads_.size()) < bands - 1) threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
        }
    }

    // Works on bands not yet taken until none is left; called and returning with the lock held.
    void takeBands(std::unique_lock<std::mutex>& lock) {
        while (work_ != nullptr && next_ < bands_) {
            const int band = next_++;
            const std::function<void(int)>* work = work_;
            lock.unlock();
            (*work)(band);
            lock.lock();
            if (++finished_ == bands_) done_.notify_all();
        }
    }

    void serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || (work_ != nullptr && next_ < bands_); });
            if (stopping_) return;
            takeBands(lock);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    std::thread starter_;
    const std::function<void(int)>* work_ = nullptr;
    int bands_ = 0, next_ = 0, finished_ = 0;
    bool stopping_ = false;
};

}  // namespace

int bandCountFor(int rows) { return std::clamp(rows / fewestRowsPerBand, 1, usableProcessors()); }

namespace {
Workers& workers() {
    static Workers all;
    return all;
}
}  // namespace

void prepareBands(int bands) {
    if (bands > 1) workers().prepare(bands);
}

void forEachBand(int bands, const std::function<void(int)>& work) {
    if (bands <= 1) {
        if (bands == 1) work(0);
        return;
    }
    static std::mutex oneJobAtATime;  // pictures encoded from two threads take turns
    std::lock_guard<std::mutex> turn(oneJobAtATime);
    workers().run(bands, work);
}

}  // namespace qtplatform
