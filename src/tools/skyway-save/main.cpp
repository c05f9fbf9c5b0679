// skyway-save: shows and writes the game's save files.
//
//   skyway-save dump FILE              prints the file's record as JSON
//   skyway-save write KIND FILE < JSON writes a record (KIND: a file name such
//                                      as bat.mv or as/sgi.cvg, or a record
//                                      name such as SaveParametrs)
//   skyway-save kinds                  lists the kinds
//
// A damaged or unreadable file gives a message on stderr and exit code 1.
#include <cstdio>
#include <iostream>
#include <string>

#include "RecordJson.h"
#include "core/SaveRecordCodec.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"

namespace {

using sky::SaveFiles;
using sky::tools::RecordJson;

int Usage() {
  std::fprintf(stderr,
               "usage: skyway-save dump FILE\n"
               "       skyway-save write KIND FILE < JSON\n"
               "       skyway-save kinds\n");
  return 2;
}

int Fail(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "skyway-save: %s: %s\n", file.c_str(), message.c_str());
  return 1;
}

int Dump(const std::string& file) {
  std::string error;
  auto bytes = sky::FileSystem::ReadFile(file, &error, sky::FileSystem::kPlayerFileLimit);
  if (!bytes) return Fail(file, error);
  try {
    sky::nrbf::Value root = sky::SaveRecordCodec::Read(*bytes);
    auto kind = RecordJson::KindOf(root);
    if (!kind) return Fail(file, "the stream holds no save record of the game");
    nlohmann::json out = {{"record", SaveFiles::RecordOf(*kind)},
                          {"file", SaveFiles::NameOf(*kind)},
                          {"value", RecordJson::ToJson(*kind, root)}};
    std::cout << out.dump(2) << "\n";
    return 0;
  } catch (const std::exception& e) {
    return Fail(file, std::string("damaged save file: ") + e.what());
  }
}

int Write(const std::string& kindName, const std::string& file) {
  auto kind = RecordJson::KindNamed(kindName);
  if (!kind) return Fail(kindName, "unknown kind (see: skyway-save kinds)");
  try {
    std::string text;
    char chunk[4096];
    while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
      text.append(chunk, static_cast<size_t>(std::cin.gcount()));
      if (text.size() > sky::FileSystem::kPlayerFileLimit) return Fail(file, "the JSON on standard input is larger than 1 MiB");
    }
    nlohmann::json doc = nlohmann::json::parse(text);
    // Accept the output of dump as it stands.
    if (doc.is_object() && doc.contains("record") && doc.contains("value")) {
      if (doc["record"] != SaveFiles::RecordOf(*kind)) {
        return Fail(file, "the JSON holds a " + doc["record"].dump() + " record, not " + SaveFiles::RecordOf(*kind));
      }
      doc = doc["value"];
    }
    std::string error;
    sky::FileSystem::RemoveStaleTempFilesOf(file);  // left by a writer of this file that was killed
    if (!sky::FileSystem::WriteFileAtomic(file, RecordJson::FromJson(*kind, doc), &error)) return Fail(file, error);
    return 0;
  } catch (const std::exception& e) {
    return Fail(file, e.what());
  }
}

int Kinds() {
  for (SaveFiles::Kind kind : SaveFiles::kAllKinds) {
    std::printf("%-13s %s\n", SaveFiles::NameOf(kind), SaveFiles::RecordOf(kind));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  sky::Log::SetStderr(false);
  if (argc == 3 && std::string(argv[1]) == "dump") return Dump(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "write") return Write(argv[2], argv[3]);
  if (argc == 2 && std::string(argv[1]) == "kinds") return Kinds();
  return Usage();
}
