#pragma once
// How many CPUs this process may use, for the default thread count: the
// CPUs of its affinity mask and its cgroup's CPU quota, whichever is fewer.
// More threads than that only take turns on the same CPUs.

#include <filesystem>
#include <optional>
#include <string_view>

namespace zelva::run {

// Where the cgroup files are: the process's membership (/proc/self/cgroup)
// and the folder the cgroup file systems are mounted in. A test points them
// at files of its own.
struct CgroupFiles {
    std::filesystem::path root = "/sys/fs/cgroup";
    std::filesystem::path membership = "/proc/self/cgroup";
};

// The CPUs of the affinity mask and the cgroup quota, whichever is fewer;
// at least 1. Where the mask cannot be read, the machine's count stands in
// for it.
int usable_cpus(const CgroupFiles& files = {});

// The CPUs of the calling thread's affinity mask; none when it cannot be read.
std::optional<int> affinity_cpus();

// The CPUs a cgroup v2 cpu.max text ("QUOTA PERIOD", in microseconds)
// allows, rounded up, at least 1: a quota of 1.5 CPUs still runs two
// threads further than one. None for "max" (no quota) and for a text that
// is not two such numbers.
std::optional<int> cpus_of_cpu_max(std::string_view text);
// The same for cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us, where a
// quota of -1 is none.
std::optional<int> cpus_of_cfs_quota(std::string_view quota, std::string_view period);

// The fewest CPUs the quotas of the process's cgroup and of every cgroup
// above it allow; none when no quota applies or none can be read.
std::optional<int> cgroup_quota_cpus(const CgroupFiles& files = {});

}  // namespace zelva::run
