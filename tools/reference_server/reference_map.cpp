/*
 * Holds the character's position on a fixed grid drawn by two character tables, one for the land
 * and one for roads, paths and marks. From them it answers which moves are allowed, which exits a
 * room has and what a room is called. can_move() applies the rules: water and absent rooms block
 * every step, walls between a building and open ground block straight steps except at the two
 * doors, and diagonal steps need a road or path at both ends. block() encodes the 11 x 11 window
 * around the position, writing each value as '@' plus a small number.
 */
#include "tools/reference_server/reference_map.h"

#include <algorithm>
#include <cstring>

#include "client_interface/tolvik_rpc_messages.pb.h"

namespace {

// One character a room: g grass, f wood, h hills, w water, c cobbles,
// b the gatehouse, u the hut; '.' no room.
constexpr int kRows = 12;
constexpr int kColumns = 21;
const char* const kLand[kRows] = {
    "fffffffff..hhhhhhhhhh",  //
    "fffffffff..hhhhhhhhhh",  //
    "fffuuffff..hhhhhhhhhh",  //
    "fffuufff.ggghhhhhhhhh",  //
    "ffffff.b.fggggghhhhhh",  //
    "ffffff.cccccgggggwwww",  //
    "ffffffg..gggggggwwwww",  //
    "ggggggggggggggggggggg",  //
    "ggggggggggggggggggggg",  //
    "wwwwwgggggggggggggggg",  //
    "wwwwwwgggggggggghhhhh",  //
    "wwwwwwwggggggggghhhhh",  //
};
// R road, P path, * a sight (star), S a sight on the road, ^ a way up, v a
// way down.
const char* const kFeatures[kRows] = {
    "........P............",  //
    "........P............",  //
    "...*....P......^.....",  //
    ".........P...........",  //
    "..........P..........",  //
    ".......SRRRR.........",  //
    "............R........",  //
    ".............RRRRRRRR",  //
    ".............P.......",  //
    "............P........",  //
    "...........P.....v...",  //
    ".....................",  //
};
// A letter's index here is its terrain number (g 0 through u 6), and terrain() lists the colours
// in this same order.
constexpr char kTerrainLetters[] = "gfhwcbu";

// Client flags of a room.
constexpr int kStar = 1, kRoad = 2, kPath = 4, kUp = 8, kDown = 16;
// Boundary values.
constexpr int kGreenDoor = 2, kRedDoor = 3, kWall = 4;

// Row and column deltas for each heading; north lowers the row.
constexpr int kStep[reference_map::kDirections][2] = {{-1, 0}, {0, 1}, {1, 0},  {0, -1},
                                                      {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
constexpr int kExitBit[reference_map::kDirections] = {0x01, 0x04, 0x10, 0x40, 0x02, 0x08, 0x20, 0x80};
constexpr char kMoveLetter[reference_map::kDirections] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};

// Anything off the grid reads as '.', so the edges behave like absent rooms.
char land(int r, int c) { return r >= 0 && r < kRows && c >= 0 && c < kColumns ? kLand[r][c] : '.'; }
char feature(int r, int c) { return r >= 0 && r < kRows && c >= 0 && c < kColumns ? kFeatures[r][c] : '.'; }
bool present(int r, int c) { return land(r, c) != '.'; }
bool building(int r, int c) { return land(r, c) == 'b' || land(r, c) == 'u'; }
bool way(int r, int c) { return feature(r, c) == 'R' || feature(r, c) == 'P' || feature(r, c) == 'S'; }

int flags(int r, int c) {
  switch (feature(r, c)) {
    case 'R':
      return kRoad;
    case 'P':
      return kPath;
    case '*':
      return kStar;
    case 'S':
      return kStar | kRoad;
    case '^':
      return kUp;
    case 'v':
      return kDown;
    default:
      return 0;
  }
}

// Between two orthogonal neighbours: the gatehouse opens on the square by a
// green door, the hut on the wood by a red one; other building sides are walls.
int boundary(int r1, int c1, int r2, int c2) {
  // The door checks match only when the upper or left room comes first, which is why callers pass
  // coordinates in min/max order. A wall needs exactly one side to be a building, and a missing
  // room gives 0.
  if (!present(r1, c1) || !present(r2, c2)) return 0;
  auto is = [&](int r, int c, int rr, int cc) { return r1 == r && c1 == c && r2 == rr && c2 == cc; };
  if (is(4, 7, 5, 7)) return kGreenDoor;
  if (is(3, 3, 4, 3)) return kRedDoor;
  if (building(r1, c1) != building(r2, c2)) return kWall;
  return 0;
}

// Diagonal steps follow roads and paths only.
bool diagonal_open(int r1, int c1, int r2, int c2) {
  return present(r1, c1) && present(r2, c2) && way(r1, c1) && way(r2, c2);
}

bool can_move(int r, int c, int direction) {
  const int tr = r + kStep[direction][0];
  const int tc = c + kStep[direction][1];
  // Water blocks every step. Doors count as open because only kWall blocks a straight step.
  if (!present(tr, tc) || land(tr, tc) == 'w') return false;
  // The diagonal headings follow northeast in the enum. For example, southeast from the road at
  // (5,11) to (6,12) is allowed because both rooms carry 'R'.
  if (direction >= reference_map::northeast) return diagonal_open(r, c, tr, tc);
  return boundary(std::min(r, tr), std::min(c, tc), std::max(r, tr), std::max(c, tc)) != kWall;
}

// 0 becomes '@' and 4 becomes 'D'; every value in the block is written this way.
char value(int v) { return static_cast<char>('@' + v); }

}  // namespace

void reference_map::terrain(tolvik_rpc::room_terrain_metadata& message) {
  struct colours {
    uint32_t base, shade, highlight;
  };
  // In kTerrainLetters order; a zero shade or highlight is the client's to derive.
  const colours kColours[] = {
      {0x4c8a3c, 0, 0},        {0x2e5e2a, 0x1e3e1a, 0x3e7e3a},
      {0x8a7a5a, 0, 0xb0a080}, {0x2a5a9a, 0x1a4a8a, 0x6a9ada},
      {0x9a9a90, 0x7a7a70, 0}, {0x6a5040, 0, 0},
      {0x7a5a3a, 0, 0},
  };
  // The four colour lists grow in step, one entry per terrain type, and aux is always 0.
  for (const colours& c : kColours) {
    message.add_base_color(c.base);
    message.add_aux_color(0);
    message.add_shade_color(c.shade);
    message.add_highlight_color(c.highlight);
  }
}

int reference_map::direction_of(const std::string& word) {
  static const char* const kWords[kDirections][2] = {
      {"n", "north"},      {"e", "east"},       {"s", "south"},      {"w", "west"},
      {"ne", "northeast"}, {"se", "southeast"}, {"sw", "southwest"}, {"nw", "northwest"},
  };
  // The index in kWords is the heading, so the table has to keep the enum's order.
  for (int d = 0; d < kDirections; ++d) {
    if (word == kWords[d][0] || word == kWords[d][1]) return d;
  }
  return -1;
}

bool reference_map::walk(int direction) {
  // Rejects the -1 from direction_of(), and any other number out of range, before it can index
  // kStep.
  if (direction < 0 || direction >= kDirections || !can_move(row_, column_, direction)) return false;
  row_ += kStep[direction][0];
  column_ += kStep[direction][1];
  return true;
}

bool reference_map::return_to_start() {
  if (row_ == kStartRow && column_ == kStartColumn) return false;
  row_ = kStartRow;
  column_ = kStartColumn;
  return true;
}

int reference_map::exits() const {
  int bits = 0;
  for (int d = 0; d < kDirections; ++d) {
    // At the start (5,7): north reaches the gatehouse through the green door and east reaches the
    // cobbles. South and west are absent, and no diagonal has a way at both ends, so the result is
    // 0x01 | 0x04 = 0x05.
    if (can_move(row_, column_, d)) bits |= kExitBit[d];
  }
  return bits;
}

// Eleven rooms each way around the character: the horizontal boundaries,
// the vertical ones, the corners' two diagonal values, then the rooms.
std::string reference_map::block(int moved, char zoom) const {
  // The window runs from 5 rooms above and left of the character to 5 below and right; rows and
  // columns beyond the grid read as absent.
  const int top = row_ - 5;
  const int left = column_ - 5;
  // The first character is the move letter 'A' to 'H', or '@' when there was no move.
  std::string b(1, moved >= 0 && moved < kDirections ? kMoveLetter[moved] : '@');
  for (int k = 0; k <= 11; ++k) {
    // 12 rows of 11 values. Row k separates room rows top+k-1 and top+k, so the first and last
    // rows are the edges above and below the window.
    for (int j = 0; j < 11; ++j) b += value(boundary(top + k - 1, left + j, top + k, left + j));
    b += '\n';
  }
  for (int i = 0; i < 11; ++i) {
    // 11 rows of 12 values, each between a room and its left neighbour, with both outer edges
    // included.
    for (int k = 0; k <= 11; ++k) b += value(boundary(top + i, left + k - 1, top + i, left + k));
    b += '\n';
  }
  // Two 12 x 12 grids of corners: '@' where the diagonal is open and 'D' (kWall) otherwise, which
  // includes every corner that touches an absent room.
  for (int second = 0; second < 2; ++second) {
    for (int k = 0; k <= 11; ++k) {
      for (int l = 0; l <= 11; ++l) {
        const int r = top + k - 1;
        const int c = left + l - 1;
        // First: upper-left with lower-right; second: upper-right with lower-left.
        const bool open = second ? diagonal_open(r, c + 1, r + 1, c) : diagonal_open(r, c, r + 1, c + 1);
        b += value(open ? 0 : kWall);
      }
      b += '\n';
    }
  }
  for (int i = 0; i < 11; ++i) {
    for (int j = 0; j < 11; ++j) {
      const int r = top + i;
      const int c = left + j;
      if (!present(r, c)) {
        b += "@@@@";
        continue;
      }
      // Each room takes four characters: terrain, flags, a seed derived from its position, and
      // '@'; absent rooms write "@@@@". The seed lies in 1..62. The start (5,7) has (155 + 119) %
      // 62 + 1 = 27, so with cobbles (4) and sight plus road (3) it writes "DC[@".
      const int terrain = static_cast<int>(std::strchr(kTerrainLetters, land(r, c)) - kTerrainLetters);
      const int seed = (r * 31 + c * 17) % 62 + 1;
      b += value(terrain);
      b += value(flags(r, c));
      b += value(seed);
      b += '@';
    }
    b += '\n';
  }
  // A zero zoom adds nothing to the block.
  if (zoom) b += zoom;
  return b;
}

const char* reference_map::area_name() const {
  // The gatehouse counts as the square and the hut as the wood; grass, water and anything else
  // fall to the default.
  switch (land(row_, column_)) {
    case 'c':
    case 'b':
      return "The Square";
    case 'f':
    case 'u':
      return "Harrow Wood";
    case 'h':
      return "The Grey Hills";
    default:
      return "The Moor Road";
  }
}

int reference_map::named_room() const {
  if (row_ == kStartRow && column_ == kStartColumn) return 0;
  if (row_ == 4 && column_ == 7) return 1;
  return -1;
}

std::string reference_map::room_title() const {
  // Road and path features override the land. The 'S' at the start is neither, so the start reads
  // as a cobbled street.
  if (feature(row_, column_) == 'R') return "On the Moor Road";
  if (feature(row_, column_) == 'P') return "A Narrow Path";
  switch (land(row_, column_)) {
    case 'c':
      return "A Cobbled Street";
    case 'f':
      return "Deep in Harrow Wood";
    case 'u':
      return "A Woodcutter's Hut";
    case 'h':
      return "The Grey Hills";
    default:
      return "Open Moorland";
  }
}

std::string reference_map::room_description() const {
  switch (land(row_, column_)) {
    case 'f':
      return "Old oaks crowd close; the light is green and dim.";
    case 'u':
      return "A cold hearth and a stack of split logs.";
    case 'h':
      return "Wind hisses through the heather on the bare slopes.";
    case 'c':
      return "Cobbles worn smooth by carts lead east out of town.";
    default:
      return "The moor rolls away under a wide sky.";
  }
}
