/*
 * Turns the text of the languages file into two checked lists and stops at the first problem with
 * a message naming the file. ReadList checks one member; Parse collects both results in a local
 * object and hands them over once both have passed, so a bad second list cannot leave the caller
 * with half an update.
 */
#include "app/Language.h"

#include <nlohmann/json.hpp>

namespace sky {
namespace {

bool ReadList(const nlohmann::json& root, const char* member, std::string_view fileName,
              std::vector<std::string>& out, std::string& error) {
  std::string where = std::string(fileName) + ": member \"" + member + "\"";
  auto it = root.find(member);
  if (it == root.end()) {
    error = where + " is missing";
    return false;
  }
  if (!it->is_array()) {
    error = where + " is not an array of texts";
    return false;
  }
  // A longer array is accepted and kept whole, so indices from kTextCount on exist when the file
  // supplies them.
  if (it->size() < Language::kTextCount) {
    error = where + " holds " + std::to_string(it->size()) + " texts, " + std::to_string(Language::kTextCount) +
            " are needed";
    return false;
  }
  out.clear();
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& text = (*it)[i];
    if (!text.is_string()) {
      error = where + " entry " + std::to_string(i) + " is not a text";
      return false;
    }
    out.push_back(text.get<std::string>());
  }
  return true;
}

}  // namespace

bool Language::Parse(std::string_view json, std::string_view fileName, Language& out, std::string& error) {
  // The last argument turns exceptions off; a syntax error comes back as a discarded value
  // instead.
  nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    error = std::string(fileName) + ": not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = std::string(fileName) + ": not a JSON object with members \"RU\" and \"EN\"";
    return false;
  }
  Language parsed;
  if (!ReadList(root, "RU", fileName, parsed.RU, error)) return false;
  if (!ReadList(root, "EN", fileName, parsed.EN, error)) return false;
  // Moving just these two lists leaves the picture lists already in the target untouched.
  out.RU = std::move(parsed.RU);
  out.EN = std::move(parsed.EN);
  return true;
}

}  // namespace sky
