// The hand-drawn area of the reference world that the automap shows: a town
// square under a gatehouse, a road east over the moor, a path into the wood,
// a hut, hills and water. It knows where the character stands, which moves
// the land allows, and writes the 11 x 11 rooms around the character as the
// client's "map" block.
#pragma once

#include <string>

namespace tolvik_rpc {
class room_terrain_metadata;
}

class reference_map {
 public:
  // Directions as "walkfail" numbers them.
  enum heading { north, east, south, west, northeast, southeast, southwest, northwest, kDirections };

  // The colours of the area's terrain types, for the client's table.
  static void terrain(tolvik_rpc::room_terrain_metadata& message);

  // The direction a command word names ("n", "northeast" ...); -1 for none.
  static int direction_of(const std::string& word);

  // False when the way is walled, water or off the area; the character stays.
  bool walk(int direction);
  // Back to the square, where every character starts; false if already there.
  bool return_to_start();
  // The block after a move in that direction, or -1 for none (a look, a login).
  // zoom: a last character that starts the client's zoom effect, or 0.
  std::string block(int moved, char zoom = 0) const;
  // The client's exit bits of the character's room (north 0x01 ... northwest 0x80).
  int exits() const;
  const char* area_name() const;
  // The character's room: 0 the square, 1 the gatehouse, -1 a room of the wilds.
  int named_room() const;
  // For a room of the wilds: its name and a line about it.
  std::string room_title() const;
  std::string room_description() const;

 private:
  static constexpr int kStartRow = 5;
  static constexpr int kStartColumn = 7;

  int row_ = kStartRow;
  int column_ = kStartColumn;
};
