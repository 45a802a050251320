// The default thread count: the CPUs of the affinity mask or of the cgroup's
// CPU quota, whichever are fewer, the quota read from cgroup files laid out
// here as the kernel lays them out.

#include "run/usable_cpus.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <optional>
#include <string>
#include <vector>

namespace zelva::run {
namespace {

namespace fs = std::filesystem;
using test_support::write_file;

// One cpu.max text and the CPU count expected from it. An empty `cpus` means no quota applies,
// whether the text says "max" or cannot be read as a quota and a period.
struct QuotaCase {
    const char* text;
    std::optional<int> cpus;
};

TEST(CpuQuota, CpuMaxTextGivesCpusRoundedUp)
{
    // The count is quota over period, rounded up: 150000 / 100000 is 1.5 and gives 2, and 1 /
    // 1000000 still gives 1, so a tiny quota does not end as zero CPUs. The closing newline is
    // optional. A missing or third field, a zero period, a negative quota or a fraction gives no
    // quota.
    const QuotaCase cases[] = {
        {"max 100000\n", std::nullopt},
        {"150000 100000\n", 2},
        {"50000 100000\n", 1},
        {"100000 100000", 1},
        {"200000 100000\n", 2},
        {"800000 100000\n", 8},
        {"1 1000000\n", 1},
        {"", std::nullopt},
        {"max", std::nullopt},
        {"150000\n", std::nullopt},
        {"150000 0\n", std::nullopt},
        {"-1 100000\n", std::nullopt},
        {"15x0000 100000\n", std::nullopt},
        {"150000 100000 7\n", std::nullopt},
        {"1.5 1\n", std::nullopt},
    };
    for (const QuotaCase& c : cases) {
        EXPECT_EQ(cpus_of_cpu_max(c.text), c.cpus) << '"' << c.text << '"';
    }
}

TEST(CpuQuota, CfsQuotaOfMinusOneIsNone)
{
    EXPECT_EQ(cpus_of_cfs_quota("-1\n", "100000\n"), std::nullopt);
    // 250000 / 100000 is 2.5, rounded up to 3 as for cpu.max.
    EXPECT_EQ(cpus_of_cfs_quota("250000\n", "100000\n"), 3);
    EXPECT_EQ(cpus_of_cfs_quota("50000\n", "100000\n"), 1);
    EXPECT_EQ(cpus_of_cfs_quota("50000\n", "x\n"), std::nullopt);
}

// A cgroup tree in a scratch folder: the membership file and the mounts.
class CgroupTree : public ::testing::Test {
protected:
    // The mount folder comes first, the membership file second. Neither exists until put() or
    // member_of() writes it.
    CgroupFiles files() const { return {scratch_.path() / "mnt", scratch_.path() / "cgroup"}; }

    void member_of(const std::string& lines) const { write_file(scratch_.path() / "cgroup", lines); }
    void put(const std::string& path, const std::string& text) const
    {
        // `path` is relative to the mount. Its folders are made first, so a test can name a nested
        // cgroup directly.
        const fs::path file = scratch_.path() / "mnt" / path;
        fs::create_directories(file.parent_path());
        write_file(file, text);
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's tree.
    test_support::ScratchFolder scratch_;
};

TEST_F(CgroupTree, V2QuotaOfTheProcessCgroup)
{
    member_of("0::/user.slice/run.scope\n");
    put("user.slice/run.scope/cpu.max", "150000 100000\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), 2);
}

TEST_F(CgroupTree, V2QuotaAboveTheProcessCgroupCountsToo)
{
    member_of("0::/a/b/c\n");
    // The process's own cgroup has no quota, its parent allows 3 CPUs and its grandparent 5. The
    // tightest level decides, so stopping at the first file or taking the topmost would fail here.
    put("a/b/c/cpu.max", "max 100000\n");
    put("a/b/cpu.max", "300000 100000\n");
    put("a/cpu.max", "500000 100000\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), 3);
}

TEST_F(CgroupTree, NoQuotaAnywhereIsNone)
{
    member_of("0::/a\n");
    put("a/cpu.max", "max 100000\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), std::nullopt);
}

TEST_F(CgroupTree, MalformedOrMissingFilesAreNone)
{
    member_of("0::/a\n");
    put("a/cpu.max", "lots\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), std::nullopt);
    member_of("garbage\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), std::nullopt);
    EXPECT_EQ(cgroup_quota_cpus({scratch_.path() / "none", scratch_.path() / "none"}), std::nullopt);
}

// Without a cgroup namespace a container sees the host's path for its
// cgroup, while its own cgroup is mounted at the root.
TEST_F(CgroupTree, PathNotUnderTheMountFallsBackToTheMountsRoot)
{
    member_of("0::/docker/0123abcd\n");
    put("cpu.max", "100000 100000\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), 1);
}

TEST_F(CgroupTree, V1QuotaOfTheCpuHierarchy)
{
    // Of the three hierarchies only the one listing the cpu controller counts, and its folder
    // carries the whole controller list as its name.
    member_of("12:memory:/m\n4:cpu,cpuacct:/job\n1:name=systemd:/job\n");
    put("cpu,cpuacct/job/cpu.cfs_quota_us", "200000\n");
    put("cpu,cpuacct/job/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), 2);
    // The controllers now come in the other order and the folder is plain "cpu". The earlier
    // files, worth 2 CPUs, are still there, so an empty result shows that the new ones were read.
    member_of("4:cpuacct,cpu:/job\n");
    put("cpu/job/cpu.cfs_quota_us", "-1\n");
    put("cpu/job/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(cgroup_quota_cpus(files()), std::nullopt);
}

TEST_F(CgroupTree, QuotaBelowTheAffinityDecides)
{
    member_of("0::/a\n");
    put("a/cpu.max", "100000 100000\n");
    // A thread may run on at least one CPU, so a quota of 1 is the minimum on any machine.
    EXPECT_EQ(usable_cpus(files()), 1);
    put("a/cpu.max", "max 100000\n");
    EXPECT_EQ(usable_cpus(files()), affinity_cpus().value());
}

// Sets the calling thread's affinity for the test's length.
class ThreadAffinity {
public:
    ThreadAffinity() { sched_getaffinity(0, sizeof saved_, &saved_); }
    // Puts the saved mask back even when a failed ASSERT leaves the test early, so later tests on
    // this thread keep their CPUs.
    ~ThreadAffinity() { sched_setaffinity(0, sizeof saved_, &saved_); }
    const cpu_set_t& saved() const { return saved_; }
    bool set(const cpu_set_t& mask) { return sched_setaffinity(0, sizeof mask, &mask) == 0; }

private:
    cpu_set_t saved_;
};

TEST_F(CgroupTree, AffinityMaskBelowTheQuotaDecides)
{
    member_of("0::/a\n");
    // A quota of 64 CPUs, well above the three at most that the masks below allow.
    put("a/cpu.max", "6400000 100000\n");
    ThreadAffinity affinity;
    std::vector<int> allowed;
    // The allowed CPU numbers may have gaps: with 2 and 5 allowed, the second mask is {2, 5}, not
    // {0, 1}.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &affinity.saved())) allowed.push_back(cpu);
    }
    // Masks of the first one, two and three CPUs the process may use.
    for (std::size_t count = 1; count <= std::min<std::size_t>(3, allowed.size()); ++count) {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (std::size_t i = 0; i < count; ++i)
            CPU_SET(allowed[i], &mask);
        ASSERT_TRUE(affinity.set(mask));
        EXPECT_EQ(affinity_cpus(), static_cast<int>(count));
        EXPECT_EQ(usable_cpus(files()), static_cast<int>(count));
    }
}

}  // namespace
}  // namespace zelva::run
