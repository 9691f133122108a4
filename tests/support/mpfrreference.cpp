/*
 * Computes escape counts and whole orbits of z² + c in MPFR, as a yardstick for other arithmetic.
 * One loop, iterate, runs the orbit and hands each escape test to a visitor: count adds up the
 * tests that passed, while tests records their sums. Each call reuses the same scratch numbers, so
 * the free functions keep a Workspace per thread, and the square can be shared among threads
 * without a lock.
 */
#include "mpfrreference.h"

#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

constexpr mpfr_prec_t extendedBits = 64;

class Workspace
{
public:
    Workspace()
    {
        for (mpfr_ptr value : { step, product, sum, square1, square2, bound, constRe, constIm })
            mpfr_init2(value, extendedBits);
        // Parsed from decimal, so the step is 0.005 rounded to 64 bits; going through a double
        // first would give a different number.
        mpfr_set_str(step, "0.005", 10, MPFR_RNDN);
        mpfr_set_d(bound, 16.0, MPFR_RNDN);
        mpfr_set_d(constRe, 0.11, MPFR_RNDN); // the double nearest 0.11, as the program holds it
        mpfr_set_d(constIm, -0.66, MPFR_RNDN);
    }
    ~Workspace()
    {
        for (mpfr_ptr value : { step, product, sum, square1, square2, bound, constRe, constIm })
            mpfr_clear(value);
    }
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    double start(int offset)
    {
        mpfr_mul_si(product, step, offset, MPFR_RNDN);
        return mpfr_get_d(product, MPFR_RNDN);
    }

    int count(int dx, int dy)
    {
        int steps = 0;
        // The closing visit passes false and adds nothing, so a start already at re² + im² >= 16
        // counts 0, and the largest count is 50.
        iterate(start(dx), start(dy), [&](mpfr_srcptr, bool inside) { steps += inside; });
        return steps;
    }

    std::vector<MpfrReference::EscapeTest> tests(double re, double im)
    {
        std::vector<MpfrReference::EscapeTest> tests;
        mpfr_t distance;
        mpfr_init2(distance, 2 * extendedBits);
        iterate(re, im, [&](mpfr_srcptr sum, bool) {
            mpfr_sub(distance, sum, bound, MPFR_RNDN); // exact at twice the bits
            tests.push_back({ mpfr_get_d(distance, MPFR_RNDN), mpfr_get_d(sum, MPFR_RNDN) });
        });
        mpfr_clear(distance);
        return tests;
    }

private:
    // The exact code's orbit from (re, im): each escape test's re² + im², and whether it steps.
    template<typename Visit>
    void iterate(double re, double im, Visit visit)
    {
        for (int n = 0;; ++n) {
            mpfr_set_d(square1, re, MPFR_RNDN); // exact: 53 bits fit in 64
            mpfr_sqr(square1, square1, MPFR_RNDN);
            mpfr_set_d(square2, im, MPFR_RNDN);
            mpfr_sqr(square2, square2, MPFR_RNDN);
            mpfr_add(sum, square1, square2, MPFR_RNDN);
            // mpfr_less_p also gives 0 for a NaN, so such an orbit stops here too. At n = 50 the
            // orbit ends even if the sum is still below 16.
            if (mpfr_less_p(sum, bound) == 0 || n >= 50) {
                visit(sum, false);
                return;
            }
            visit(sum, true);
            // Overwrites the sum just visited, so a visitor must read it during its call and not
            // keep the pointer.
            mpfr_sub(sum, square1, square2, MPFR_RNDN);
            mpfr_add(sum, sum, constRe, MPFR_RNDN);
            // Held apart until the end of the step, because the imaginary part below still needs
            // the old re.
            const double newRe = mpfr_get_d(sum, MPFR_RNDN);
            mpfr_set_d(product, re, MPFR_RNDN);
            mpfr_mul_d(product, product, 2.0, MPFR_RNDN);
            mpfr_mul_d(product, product, im, MPFR_RNDN);
            mpfr_add(product, product, constIm, MPFR_RNDN);
            im = mpfr_get_d(product, MPFR_RNDN);
            re = newRe;
        }
    }

    mpfr_t step, product, sum, square1, square2, bound, constRe, constIm;
};

} // namespace

namespace MpfrReference {

int escapeCount(int dx, int dy)
{
    thread_local Workspace workspace;
    return workspace.count(dx, dy);
}

std::vector<EscapeTest> escapeTests(double re, double im)
{
    thread_local Workspace workspace;
    return workspace.tests(re, im);
}

double startValue(int offset)
{
    thread_local Workspace workspace;
    return workspace.start(offset);
}

std::vector<int> escapeCountSquare(int radius)
{
    // Radius 1 gives side 3 and nine counts; index 5 is row 1, column 2, which is offset (1, 0).
    const int side = 2 * radius + 1;
    std::vector<int> counts(std::size_t(side) * side);
    std::atomic<int> nextRow = 0;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // The atomic increment gives each row to one worker, so no two threads write the same
            // element, and a worker that drew quick rows simply takes more.
            for (int row = nextRow++; row < side; row = nextRow++) {
                for (int column = 0; column < side; ++column)
                    counts[std::size_t(row) * side + column]
                        = escapeCount(column - radius, row - radius);
            }
        });
    }
    // Destroying a jthread joins it; without this, counts could be handed back while workers still
    // write to it.
    workers.clear();
    return counts;
}

} // namespace MpfrReference
