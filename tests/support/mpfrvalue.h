/*
 * Owns one MPFR variable from construction to destruction, for MPFR functions to work on through
 * get and for comparison with an ExtendedFloat.
 */
#pragma once

#include "extendedfloat.h"

#include <mpfr.h>

// An MPFR number at a 64-bit significand that converts to and from ExtendedFloat exactly.
class MpfrValue
{
public:
    MpfrValue() { mpfr_init2(m_value, 64); }
    // Delegating initialises m_value before set writes to it.
    explicit MpfrValue(const ExtendedFloat &value)
        : MpfrValue()
    {
        set(value);
    }
    ~MpfrValue() { mpfr_clear(m_value); }
    MpfrValue(const MpfrValue &) = delete;
    MpfrValue &operator=(const MpfrValue &) = delete;

    void set(const ExtendedFloat &value)
    {
        // Loads the magnitude, significand × 2^exponent; the sign follows separately because the
        // significand is unsigned.
        mpfr_set_uj_2exp(m_value, value.significand(), value.exponent(), MPFR_RNDN);
        if (value.isNegative())
            mpfr_neg(m_value, m_value, MPFR_RNDN);
    }
    bool equals(const ExtendedFloat &value) const
    {
        // A NaN held here equals nothing, since both MPFR tests give 0 for it.
        const MpfrValue other(value);
        return mpfr_equal_p(m_value, other.m_value) != 0
            || (mpfr_zero_p(m_value) && value.isZero());
    }
    mpfr_ptr get() { return m_value; }
    mpfr_srcptr get() const { return m_value; }

private:
    mpfr_t m_value;
};
