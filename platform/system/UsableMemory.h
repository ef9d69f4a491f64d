#pragma once

#include <QString>
#include <QtGlobal>

// How much memory this process may really use. A machine's memory is not the whole
// story: a container or a service manager caps a group of processes (a cgroup's memory
// limit), and a shell or a parent may cap the process itself (ulimit -v, -d). Past such a
// cap an allocation fails or the process is killed, however much the machine has free.
namespace usableMemory {

// The figures the answer is made from; 0 stands for "no limit" (or "unknown").
struct Limits {
    qint64 physical = 0;     // the machine's memory
    qint64 cgroup = 0;       // the lowest memory limit of the process's cgroup and its parents
    qint64 addressSpace = 0; // RLIMIT_AS
    qint64 dataSegment = 0;  // RLIMIT_DATA
    // What the process has taken already of what those two limits count: every mapping
    // (code, thread stacks, the allocator's reserves, most of it never touched) and its
    // private writable part.
    qint64 addressSpaceInUse = 0;
    qint64 dataInUse = 0;
};

// The smallest of the limits that are set, the address-space and data limits counting only
// what is left of them; 0 when none is set.
qint64 smallest(const Limits& limits);

// The lowest memory limit among the process's cgroups and their parents, cgroup v2
// ("memory.max") and v1 ("memory.limit_in_bytes") alike; 0 when none is set.
// `membership` is the text of /proc/self/cgroup and `root` the folder where the cgroup
// file systems are mounted (/sys/fs/cgroup): v2 there or in its "unified" folder, v1's
// memory controller in its "memory" folder.
qint64 cgroupLimit(const QString& membership, const QString& root);

// This machine's and this process's limits and what it has taken of them, read now.
Limits current();

// smallest(current()), read once for the run: what the process can still take when asked.
qint64 bytes();

// Under an address-space limit the C library's allocator would reserve 64 MiB of address
// space for each thread that allocates (most of it never used, all of it counted against
// the limit: half the room on an eight-core machine), so it is held to two such reserves.
// To be called first in main(), before any thread starts.
void fitAllocatorToLimit();

} // namespace usableMemory
