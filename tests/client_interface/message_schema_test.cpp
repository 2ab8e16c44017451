/*
 * Checks the generated message classes of the client RPC schema against the protobuf wire format.
 * It covers full type names, bytes versus string fields, defaults left out, hand-written encodings
 * of several fields, packed repeated colours, and unknown fields kept on a round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "client_interface/pkz_rpc_base.pb.h"
#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "client_interface/tolvik_rpc_messages.pb.h"

namespace {

TEST(MessageSchema, TypeNamesArePackageDotMessage) {
  EXPECT_EQ(vexa_client_rpc::text_block().GetTypeName(), "vexa_client_rpc.text_block");
  EXPECT_EQ(vexa_client_rpc::version_info().GetTypeName(), "vexa_client_rpc.version_info");
  EXPECT_EQ(vexa_client_rpc::generic_kv_event().GetTypeName(), "vexa_client_rpc.generic_kv_event");
  EXPECT_EQ(vexa_client_rpc::audio_playout_data().GetTypeName(), "vexa_client_rpc.audio_playout_data");
  EXPECT_EQ(vexa_client_rpc::channel_send_data().GetTypeName(), "vexa_client_rpc.channel_send_data");
  EXPECT_EQ(tolvik_rpc::sky_and_time().GetTypeName(), "tolvik_rpc.sky_and_time");
  EXPECT_EQ(tolvik_rpc::popup_window().GetTypeName(), "tolvik_rpc.popup_window");
  EXPECT_EQ(tolvik_rpc::hpbar_data().GetTypeName(), "tolvik_rpc.hpbar_data");
  EXPECT_EQ(tolvik_rpc::enemy_hp_data().GetTypeName(), "tolvik_rpc.enemy_hp_data");
  EXPECT_EQ(tolvik_rpc::icon_bar_data().GetTypeName(), "tolvik_rpc.icon_bar_data");
  EXPECT_EQ(tolvik_rpc::room_terrain_metadata().GetTypeName(), "tolvik_rpc.room_terrain_metadata");
}

// Game text is bytes: ANSI escapes and non-UTF-8 bytes must survive, while a
// string field with the same bytes is refused.
TEST(MessageSchema, TextBlockCarriesAnyBytesButStringsMustBeUtf8) {
  // The explicit length 13 keeps every byte, including 0xff and 0xfe, which are not valid UTF-8.
  const std::string raw("\x1b[1;31mhot\xff\xfe\n", 13);
  vexa_client_rpc::text_block block;
  block.set_text(raw);
  vexa_client_rpc::text_block back;
  ASSERT_TRUE(back.ParseFromString(block.SerializeAsString()));
  EXPECT_EQ(back.text(), raw);

  // Field 1 of channel_send_data is a string: the same wire bytes fail.
  vexa_client_rpc::channel_send_data channel;
  EXPECT_FALSE(channel.ParseFromString(block.SerializeAsString()));
}

TEST(MessageSchema, DefaultsAreNotWritten) {
  tolvik_rpc::hpbar_data zero;
  EXPECT_EQ(zero.ByteSizeLong(), 0u);
  tolvik_rpc::hpbar_data parsed;
  parsed.set_hp(5);
  // ParseFromString clears the message first, so the hp set above reverts to 0 on an empty input.
  ASSERT_TRUE(parsed.ParseFromString(""));
  EXPECT_EQ(parsed.hp(), 0);
}

// Field numbers and wire types, checked against hand-written bytes.
TEST(MessageSchema, WireBytesMatchTheFieldNumbers) {
  tolvik_rpc::hpbar_data hp;
  hp.set_hp(1);
  hp.set_move_max(300);
  // Each key byte is the field number shifted left three bits with the wire type below it. 0x08 is
  // field 1 as a varint and 0x30 is field 6, whose value 300 takes two bytes, 0xac 0x02.
  EXPECT_EQ(hp.SerializeAsString(), std::string("\x08\x01\x30\xac\x02", 5));

  tolvik_rpc::sky_and_time sky;
  sky.set_minute(-1);  // int32: negative values take ten bytes
  sky.set_printed_time_of_day_string("dusk");
  EXPECT_EQ(sky.SerializeAsString(),
            std::string("\x28\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01\x32\x04"
                        "dusk",
                        17));

  vexa_client_rpc::generic_kv_event kv;
  kv.set_kvalue("v");
  kv.set_kv_number(7);
  // 0x12 is field 2, length-delimited with length 1, and 0x18 is field 3 as a varint.
  EXPECT_EQ(kv.SerializeAsString(), std::string("\x12\x01v\x18\x07", 5));
}

TEST(MessageSchema, TerrainColoursArePackedAndUnpackedFormIsAccepted) {
  tolvik_rpc::room_terrain_metadata terrain;
  terrain.add_base_color(0x010203);
  terrain.add_base_color(5);
  // One length-delimited field 1 holding both varints.
  EXPECT_EQ(terrain.SerializeAsString(), std::string("\x0a\x04\x83\x84\x04\x05", 6));

  tolvik_rpc::room_terrain_metadata parsed;
  // Field 3 comes twice and field 4 once, each as a plain varint rather than packed, and both are
  // read into the repeated fields.
  ASSERT_TRUE(parsed.ParseFromString(std::string("\x18\x07\x18\x09\x20\x01", 6)));
  ASSERT_EQ(parsed.shade_color_size(), 2);
  EXPECT_EQ(parsed.shade_color(1), 9u);
  EXPECT_EQ(parsed.highlight_color(0), 1u);
}

TEST(MessageSchema, UnknownFieldsAreKeptAndWrittenBack) {
  const std::string wire("\x08\x03\xa0\x06\x2a", 5);  // field 1 = 3, field 100 = 42
  tolvik_rpc::icon_bar_data icons;
  ASSERT_TRUE(icons.ParseFromString(wire));
  EXPECT_EQ(icons.icon_1(), 3);
  // The unknown field 100, whose key takes the bytes 0xa0 0x06, is written back after icon_1, so
  // the output equals the input byte for byte.
  EXPECT_EQ(icons.SerializeAsString(), wire);
}

}  // namespace
