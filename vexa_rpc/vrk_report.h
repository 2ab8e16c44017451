// Reports of the key class: "vrk::" + function + ", " + what, module vexa_rsalib.
#pragma once

void vrk_report(const char* function, const char* what, int flags);
