#pragma once

// The most points over the whole escaping square that a vector path may leave to the exact code:
// every path leaves 20 today. A weaker certificate, such as one that grows the bound by
// 2 (|re| + |im|) in place of |z|² + 1, leaves 54 to 117, as many lanes as
// it has.
inline constexpr int uncertainCeiling = 40;
