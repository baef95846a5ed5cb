#include "engine/mapping_cache.h"

#include <fcntl.h>

#include <algorithm>
#include <list>
#include <mutex>
#include <string>

namespace ledgerly::engine {

namespace {

struct Entry {
    Env* env;
    dev_t dev;
    ino_t ino;
    const char* data;
    size_t length;
    int users = 0;
    bool stale = false;      // replaced by a longer mapping: unmapped when the last user leaves
    bool fullyRead = false;  // its pages were mapped ahead of a full scan
};

// Unused mappings kept at most; the least recently used goes first.
constexpr size_t kKeep = 8;

std::mutex& lockOf() {
    static std::mutex m;
    return m;
}

std::list<Entry>& entries() {
    static std::list<Entry> list;
    return list;
}

void dropUnused(size_t keep) {
    size_t unused = 0;
    auto& list = entries();
    for (auto it = list.begin(); it != list.end();) {
        if (it->users == 0) {
            if (++unused > keep || it->stale) {
                it->env->unmap(it->data, it->length);
                it = list.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace

Mapping acquireMapping(Env* env, int fd, dev_t dev, ino_t ino, size_t size) {
    std::lock_guard<std::mutex> g(lockOf());
    auto& list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->env != env || it->dev != dev || it->ino != ino || it->stale) {
            continue;
        }
        if (it->length >= size) {
            ++it->users;
            list.splice(list.begin(), list, it);  // most recent first
            return {it->data, it->length, &*list.begin(), true};
        }
        it->stale = true;  // the file grew: map it again below
    }
    // Room to grow: appends within it keep the mapping (and its warm pages). Pages past the
    // end of the file are never touched: callers read only what fstat says the file holds.
    size_t page = 4096;
    size_t capacity = (size + std::max<size_t>(size / 4, 1u << 20) + page - 1) / page * page;
    // Mapped through a descriptor of its own: a mapping keeps its open file description
    // alive, and with it any flock taken on it, which must end when the table closes.
    int own = env->open("/proc/self/fd/" + std::to_string(fd), O_RDONLY);
    const char* data = nullptr;
    if (own >= 0) {
        data = env->map(own, capacity);
        env->close(own);
    }
    if (data == nullptr) {
        return {};
    }
    list.push_front(Entry{env, dev, ino, data, capacity, 1, false});
    dropUnused(kKeep);
    return {data, capacity, &list.front(), false};
}

Mapping findMapping(Env* env, dev_t dev, ino_t ino, size_t size) {
    std::lock_guard<std::mutex> g(lockOf());
    auto& list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->env == env && it->dev == dev && it->ino == ino && !it->stale &&
            it->length >= size) {
            ++it->users;
            list.splice(list.begin(), list, it);
            return {it->data, it->length, &*list.begin(), true};
        }
    }
    return {};
}

void releaseMapping(const Mapping& m) {
    if (m.entry == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> g(lockOf());
    auto* e = static_cast<Entry*>(m.entry);
    --e->users;
    if (e->env != Env::standard()) {
        e->stale = true;  // a test's environment may not outlive its tables: keep nothing
    }
    dropUnused(kKeep);
}

bool claimFullRead(const Mapping& m) {
    if (m.entry == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> g(lockOf());
    auto* e = static_cast<Entry*>(m.entry);
    const bool first = !e->fullyRead;
    e->fullyRead = true;
    return first;
}

void discardMappings(Env* env, dev_t dev, ino_t ino) {
    std::lock_guard<std::mutex> g(lockOf());
    for (auto& e : entries()) {
        if (e.env == env && e.dev == dev && e.ino == ino) {
            e.stale = true;
        }
    }
    dropUnused(kKeep);
}

void trimMappings() {
    std::lock_guard<std::mutex> g(lockOf());
    dropUnused(0);
}

}  // namespace ledgerly::engine
