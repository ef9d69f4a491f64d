/*
 * Tests of how usableMemory finds the memory a process may use. cgroupLimit reads the process's
 * cgroup membership text and walks a fake cgroup tree that cgroupTree writes under the test's
 * temporary folder. smallest picks the lowest limit that is set among the physical, cgroup,
 * address-space and data-segment limits. A forked child then checks the counted figure against
 * what mmap really grants under setrlimit(RLIMIT_AS).
 */
#include "platform/system/UsableMemory.h"
#include "support/LumenoTest.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class UsableMemoryTest : public LumenoTest {
protected:
    // A cgroup mount as the kernel shows it: each "folder/file" holding its text.
    QString cgroupTree(const QList<QPair<QString, QByteArray>>& files)
    {
        // Each call numbers a fresh folder through m_trees, so one case never sees another case's
        // files.
        const QString root = tempRoot() + QStringLiteral("/cgroup-%1").arg(++m_trees);
        for (const auto& [path, text] : files) {
            const QString file = root + QLatin1Char('/') + path;
            EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        // The root is made even when files is empty, so the "no cgroup files" case still gets a
        // folder that exists.
        QDir().mkpath(root);
        return root;
    }

private:
    int m_trees = 0;
};

constexpr qint64 GiB = qint64(1) << 30;

// Lines starting "0::" are cgroup v2 and "N:memory:" are v1. The lowest limit on the path up to
// the mount's top wins: own 3 GiB under a parent's max gives 3 GiB, and own max under a parent's 2
// GiB gives 2 GiB. Missing files, "max", the v1 unlimited value and unreadable text all give 0.
TEST_F(UsableMemoryTest, TheLowestCgroupLimitOnTheWayUpCounts)
{
    const struct {
        const char* name;
        const char* membership;
        QList<QPair<QString, QByteArray>> files;
        qint64 limit;
    } cases[] = {
        {"v2, the service's own limit",
         "0::/app.slice/paint.service\n",
         {{"app.slice/paint.service/memory.max", "3221225472\n"}, {"app.slice/memory.max", "max\n"}},
         3 * GiB},
        {"v2, a parent's lower limit",
         "0::/app.slice/paint.service\n",
         {{"app.slice/paint.service/memory.max", "max\n"}, {"app.slice/memory.max", "2147483648\n"}},
         2 * GiB},
        {"v2 without limits", "0::/user.slice/session.scope\n", {{"user.slice/session.scope/memory.max", "max\n"}}, 0},
        {"v2 in a container: its own group at the mount's top", "0::/\n", {{"memory.max", "1073741824\n"}}, GiB},
        {"v2 beside v1 (hybrid)", "4:memory:/\n0::/box\n", {{"unified/box/memory.max", "1073741824\n"}}, GiB},
        {"v1 memory controller",
         "5:cpu,cpuacct:/\n4:memory:/docker/abc\n",
         {{"memory/docker/abc/memory.limit_in_bytes", "3221225472\n"},
          {"memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         3 * GiB},
        {"v1 unlimited",
         "4:memory:/process_api/1\n",
         {{"memory/process_api/1/memory.limit_in_bytes", "9223372036854771712\n"}},
         0},
        {"v1 seen from a container whose mount starts at its own group",
         "4:memory:/docker/abc\n",
         {{"memory/memory.limit_in_bytes", "2147483648\n"}},
         2 * GiB},
        {"no cgroup files at all", "0::/gone\n", {}, 0},
        {"unreadable text", "0::/x\n", {{"x/memory.max", "lots\n"}}, 0},
    };
    // The case name is printed with a failure so the failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(usableMemory::cgroupLimit(QString::fromLatin1(c.membership), cgroupTree(c.files)), c.limit) << c.name;
}

// Zero means "not set". The fifth and sixth values are what is already taken of the address-space
// and data limits. For example, a 3 GiB address-space limit with 1 GiB taken leaves 2 GiB.
TEST_F(UsableMemoryTest, TheSmallestLimitThatIsSetWins)
{
    const struct {
        usableMemory::Limits limits;
        qint64 usable;
    } cases[] = {
        {{16 * GiB, 0, 0, 0}, 16 * GiB},
        {{16 * GiB, 3 * GiB, 0, 0}, 3 * GiB},
        {{16 * GiB, 0, 3 * GiB, 0}, 3 * GiB},
        {{16 * GiB, 8 * GiB, 0, 2 * GiB}, 2 * GiB},
        {{2 * GiB, 8 * GiB, 4 * GiB, 0}, 2 * GiB},
        {{0, 0, 0, 0}, 0},
        // Of an address-space or data limit only what the process has not taken counts.
        {{16 * GiB, 0, 3 * GiB, 0, GiB}, 2 * GiB},
        {{16 * GiB, 0, 0, 3 * GiB, 0, 2 * GiB}, GiB},
        {{16 * GiB, 0, 3 * GiB, 0, 4 * GiB}, 1}, // all taken: still a limit, of nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(usableMemory::smallest(c.limits), c.usable)
            << c.limits.physical << " " << c.limits.cgroup << " " << c.limits.addressSpace << " " << c.limits.dataSegment;
}

// Under an address-space limit (a shell's ulimit -v), what the program counts as the memory
// it may use is what it can really map: the limit less what it has mapped already.
TEST_F(UsableMemoryTest, UnderAnAddressSpaceLimitTheCountIsWhatCanReallyBeMapped)
{
    // 768 MiB of room under the limit, taken in 16 MiB chunks.
    constexpr qint64 kRoom = 768 * (qint64(1) << 20);
    constexpr qint64 kChunk = 16 * (qint64(1) << 20);
    // In a child of its own: the limit must not reach the test program's other work.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const qint64 mapped = usableMemory::current().addressSpaceInUse;
        // The limit is what is already mapped plus kRoom, so the room left is the same however
        // much the child holds.
        struct rlimit limit = {rlim_t(mapped + kRoom), rlim_t(mapped + kRoom)};
        // Exit code 2 tells the parent the limit could not be set, which it reports apart from a
        // wrong count.
        if (mapped <= 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        const qint64 counted = usableMemory::smallest(usableMemory::current());
        qint64 got = 0;
        // Chunks are never unmapped; the child exits right after.
        while (mmap(nullptr, size_t(kChunk), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED)
            got += kChunk;
        std::fprintf(stderr, "counted %lld MiB, mapped %lld MiB\n", counted >> 20, got >> 20);
        // A difference of up to four chunks (64 MiB) is allowed for mappings the process makes on
        // its own.
        _exit(std::abs(counted - got) <= 4 * kChunk ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the limit could not be set";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "what is counted is not what can be mapped";
}

} // namespace
