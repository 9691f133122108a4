#pragma once

#include "cpufeature.h"

#include <cstdint>
#include <string>
#include <string_view>

// A set of CPU features: what a path needs, or what a CPU has.
class CpuFeatures
{
public:
    constexpr CpuFeatures() = default;
    constexpr CpuFeatures(CpuFeature feature)
        : m_bits(std::uint32_t(1) << unsigned(feature))
    {
    }

    // The set a comma-separated list of names gives ("avx2,fma"; "" is the empty set), at
    // compile time only, so that a name outside the vocabulary stops the build.
    static consteval CpuFeatures fromNames(std::string_view names);
    // What this CPU has, detected on the first call.
    static CpuFeatures detected();

    constexpr bool contains(CpuFeatures other) const
    {
        return (m_bits & other.m_bits) == other.m_bits;
    }
    constexpr bool operator==(const CpuFeatures &) const = default;
    friend constexpr CpuFeatures operator|(CpuFeatures left, CpuFeatures right)
    {
        return fromBits(left.m_bits | right.m_bits);
    }
    friend constexpr CpuFeatures operator-(CpuFeatures left, CpuFeatures right)
    {
        return fromBits(left.m_bits & ~right.m_bits);
    }
    // The names, comma-separated, in the vocabulary's order.
    std::string names() const;

private:
    static constexpr CpuFeatures fromBits(std::uint32_t bits)
    {
        CpuFeatures features;
        features.m_bits = bits;
        return features;
    }
    // Not constexpr, and never defined: reached while parsing, it makes the build fail here, by
    // this name.
    static void unknownCpuFeature();

    std::uint32_t m_bits = 0;
};

namespace CpuDetection {
// Whether this is an AMD CPU of that family (the base family plus the extended family).
bool isAmdFamily(unsigned family);
} // namespace CpuDetection

consteval CpuFeatures CpuFeatures::fromNames(std::string_view names)
{
    CpuFeatures features;
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        bool known = false;
#define JULIA_CPU_FEATURE_PARSE(identifier, featureName, detect)                                   \
    if (name == featureName) {                                                                     \
        features = features | CpuFeature::identifier;                                              \
        known = true;                                                                              \
    }
        JULIA_CPU_FEATURES(JULIA_CPU_FEATURE_PARSE)
#undef JULIA_CPU_FEATURE_PARSE
        if (!known)
            unknownCpuFeature();
        names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    }
    return features;
}
