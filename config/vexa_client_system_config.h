// The machine-wide settings in "quorvane.cfg": the character configuration
// used last (the session name), whether sound is on, and the identifier the
// client sends to the server.
#pragma once

class vexa_xml_reader;

class vexa_client_system_config {
 public:
  static constexpr int kNameSize = 256;  // 255 characters and the terminator
  static constexpr int kUuidSize = 34;   // 33 characters and the terminator

  // The one instance of the process.
  static vexa_client_system_config& instance();

  vexa_client_system_config();
  ~vexa_client_system_config();
  vexa_client_system_config(const vexa_client_system_config&) = delete;
  vexa_client_system_config& operator=(const vexa_client_system_config&) = delete;

  // Reads the file of this name in the data directory; 1 when it was read.
  // The name is remembered either way, so the first save creates the file.
  int load_system_config_file(const char* file_name);
  // 1 when the file was written.
  int save_system_config_file();

  void set_session_name(const char* name);
  void set_uuid(const char* identifier);
  void create_default_uuid();
  // The identifier, made up first when there is none.
  const char* get_uuid();
  void set_system_audio(int on);
  int get_system_audio() const { return system_audio_enable; }

  const char* session_name() const { return curr_config; }
  int uuid_time() const { return uuid_create_time; }

 private:
  void load_xml_system_config(vexa_xml_reader& reader);

  char* file_name = nullptr;
  char curr_config[kNameSize] = {};
  int system_audio_enable = 1;
  char uuid[kUuidSize] = {};
  int uuid_create_time = 0;
};
