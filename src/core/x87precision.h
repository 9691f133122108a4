#pragma once

// The x87 unit rounds every long double operation to the precision its control word holds, and
// that word belongs to the thread, not to the program: Windows starts threads at 53 bits, where
// long double is no more precise than double.
#if defined(__i386__) || defined(__x86_64__)
#define JULIA_HAVE_X87 1

namespace X87 {

inline constexpr unsigned short precisionAndRounding = 0x0f00;
inline constexpr unsigned short extendedNearest = 0x0300; // 64-bit significand, to nearest
inline constexpr unsigned short doubleNearest = 0x0200; // 53 bits: how Windows starts threads

inline unsigned short controlWord()
{
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void setControlWord(unsigned short word)
{
    __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}

// Holds the x87 unit at a 64-bit significand, rounding to nearest, for its lifetime. The
// arithmetic it covers must run in a function called inside it, so that no operation is moved
// to before the control word is set.
class ExtendedPrecisionScope
{
public:
    ExtendedPrecisionScope()
        : m_saved(controlWord())
    {
        setControlWord((m_saved & ~precisionAndRounding) | extendedNearest);
    }
    ~ExtendedPrecisionScope() { setControlWord(m_saved); }
    ExtendedPrecisionScope(const ExtendedPrecisionScope &) = delete;
    ExtendedPrecisionScope &operator=(const ExtendedPrecisionScope &) = delete;

private:
    unsigned short m_saved;
};

} // namespace X87

#else
#define JULIA_HAVE_X87 0
#endif
