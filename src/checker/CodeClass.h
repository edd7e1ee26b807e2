#pragma once

#include <QString>

namespace verdix {

// The class of a basis code, as the checks tell rates from materials:
// 0 empty; 1 a rate (Е, е, E, e, Ц, ц, the Cyrillic capital С, and с, C, c
// unless the code's first part is С310, a material); 6 a rate of the У books;
// 19 a material or anything else. Blanks anywhere in the code are ignored.
int CodeClass(const QString &kode);

} // namespace verdix
