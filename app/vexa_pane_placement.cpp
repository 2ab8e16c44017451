/*
 * Records a pane's new rectangle and marks it placed, raising any width or height below 1 to 1.
 */
#include "app/vexa_pane_placement.h"

namespace {

int at_least_1(int value) { return value < 1 ? 1 : value; }

}  // namespace

void vexa_place(vexa_pane_placement& pane, int x, int y, int w, int h) {
  pane.placed = true;
  pane.rect = {x, y, at_least_1(w), at_least_1(h)};
}
