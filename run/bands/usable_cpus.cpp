#include "run/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zelva::run {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_small_file(const fs::path& path)
{
    std::ifstream file(path);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// A whole decimal number that is all of `text`.
std::optional<std::int64_t> whole_number(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// quota / period CPUs, rounded up, at least 1.
std::optional<int> cpus_of(std::optional<std::int64_t> quota, std::optional<std::int64_t> period)
{
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    const std::int64_t cpus = (*quota + *period - 1) / *period;
    return static_cast<int>(std::clamp<std::int64_t>(cpus, 1, 1 << 20));
}

std::optional<int> fewer(std::optional<int> a, std::optional<int> b)
{
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// One line of the membership file: "ID:CONTROLLERS:PATH".
struct Membership {
    std::string controllers;
    std::string path;
};

std::vector<Membership> memberships(const fs::path& file)
{
    std::vector<Membership> found;
    std::istringstream lines(read_small_file(file).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find(':');
        const auto second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        found.push_back({line.substr(first + 1, second - first - 1), line.substr(second + 1)});
    }
    return found;
}

bool names_cpu_controller(std::string_view controllers)
{
    for (std::size_t from = 0; from <= controllers.size();) {
        const std::size_t comma = std::min(controllers.find(',', from), controllers.size());
        if (controllers.substr(from, comma - from) == "cpu") return true;
        from = comma + 1;
    }
    return false;
}

// The fewest CPUs `quota_in` finds in the cgroup at `path` under `mount` and
// in each cgroup above it, up to the mount itself. Where the path is not
// under the mount as this process sees it (a container without its own
// cgroup namespace), the folders that are not there give nothing.
template <typename QuotaIn>
std::optional<int> fewest_up_from(const fs::path& mount, const std::string& path, QuotaIn quota_in)
{
    fs::path relative = fs::path(path).relative_path();
    std::optional<int> fewest;
    for (;;) {
        fewest = fewer(fewest, quota_in(mount / relative));
        if (relative.empty()) return fewest;
        relative = relative.parent_path();
    }
}

std::optional<int> v2_quota(const fs::path& folder)
{
    const auto text = read_small_file(folder / "cpu.max");
    return text ? cpus_of_cpu_max(*text) : std::nullopt;
}

std::optional<int> v1_quota(const fs::path& folder)
{
    const auto quota = read_small_file(folder / "cpu.cfs_quota_us");
    const auto period = read_small_file(folder / "cpu.cfs_period_us");
    return quota && period ? cpus_of_cfs_quota(*quota, *period) : std::nullopt;
}

// cgroup v1 mounts the cpu controller under the name of its hierarchy
// ("cpu,cpuacct"), usually with a link named "cpu".
fs::path v1_mount(const fs::path& root, const std::string& controllers)
{
    std::error_code unknown;
    if (fs::is_directory(root / controllers, unknown)) return root / controllers;
    return root / "cpu";
}

}  // namespace

std::optional<int> cpus_of_cpu_max(std::string_view text)
{
    text = trimmed(text);
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view quota = text.substr(0, blank);
    const auto period = whole_number(text.substr(blank + 1));
    if (quota == "max" || !period || *period <= 0) return std::nullopt;
    return cpus_of(whole_number(quota), period);
}

std::optional<int> cpus_of_cfs_quota(std::string_view quota, std::string_view period)
{
    return cpus_of(whole_number(trimmed(quota)), whole_number(trimmed(period)));
}

std::optional<int> cgroup_quota_cpus(const CgroupFiles& files)
{
    std::optional<int> fewest;
    for (const Membership& membership : memberships(files.membership)) {
        // cgroup v2's one hierarchy has no controllers named.
        if (membership.controllers.empty()) {
            fewest = fewer(fewest, fewest_up_from(files.root, membership.path, v2_quota));
        } else if (names_cpu_controller(membership.controllers)) {
            fewest = fewer(
                fewest,
                fewest_up_from(v1_mount(files.root, membership.controllers), membership.path, v1_quota));
        }
    }
    return fewest;
}

std::optional<int> affinity_cpus()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) return std::nullopt;
    const int count = CPU_COUNT(&mask);
    if (count <= 0) return std::nullopt;
    return count;
}

int usable_cpus(const CgroupFiles& files)
{
    // A mask too large for cpu_set_t cannot be read: the machine's count stands in.
    const int affinity
        = affinity_cpus().value_or(std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    return fewer(affinity, cgroup_quota_cpus(files)).value_or(1);
}

}  // namespace zelva::run
