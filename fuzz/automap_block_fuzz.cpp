// Arbitrary bytes as "map" blocks: the first byte picks the cell size and
// how the rest is cut into blocks; each block is queued, the animation runs
// and the pane is painted, and the parser's grid stays within its values.
#include <cstddef>
#include <cstdint>

#include "automap/vexa_automap_block_parser.h"
#include "automap/vexa_automap_renderer.h"
#include "core/vexa_log.h"
#include "core/vexa_tick_timer.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/null_automap_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  log_level = 0;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const size_t len = size - 1;

  vexa_automap_block block;
  parse_automap_block(text, len, block);
  for (const auto& row : block.grid.room) {
    for (const vexa_automap_room& room : row) {
      if (room.terrain < -64 || room.terrain > 191 || room.seed < -64 || room.seed > 191) __builtin_trap();
    }
  }

  null_automap_view view;
  {
    vexa_automap_renderer map(view, 5 + 2 * (data[0] % 2));
    map.set_logged_in(true);
    map.set_exits(data[0]);
    // Cut into up to 4 blocks at the first byte's choosing.
    const size_t pieces = 1 + (data[0] >> 6);
    for (size_t i = 0; i < pieces; ++i) {
      const size_t from = len * i / pieces;
      const size_t to = len * (i + 1) / pieces;
      map.queue_socket_data(text + from, to - from);
      map.wall_bump(static_cast<int8_t>(data[0]) >> 2);
    }
    if (map.queued() > vexa_automap_renderer::kMaxQueuedBlocks) __builtin_trap();
    vexa_bitmap pane(map.pane_size(), map.pane_size());
    map.mouse_move(static_cast<int>(len % 200), data[0]);
    map.render(pane, fake_font());
    for (int tick = 0; tick < 400 && map.animate(); ++tick) {
    }
    map.render(pane, fake_font());
  }
  // Frees the renderer's animation timer: nothing is kept from one input to
  // the next, so the fuzzer's leak check stays on.
  vexa_tick_timer::advance_all(vexa_automap_renderer::kTickMs);
  return 0;
}
