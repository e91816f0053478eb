#pragma once

#include <deque>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "platform/keyboard.hpp"

namespace solvek::testing {

/// A keyboard that hands out a fixed script of keys and then ends the run.
/// Script entries are key codes (kF1, kEnter, 'a') or texts typed key by key.
class ScriptedKeyboard : public Keyboard {
 public:
  using Entry = std::variant<KeyCode, std::string_view>;

  ScriptedKeyboard() = default;
  ScriptedKeyboard(std::initializer_list<Entry> script) { add(script); }

  void add(std::initializer_list<Entry> script) {
    for (const Entry& entry : script) {
      if (const auto* code = std::get_if<KeyCode>(&entry)) {
        keys_.push_back(Key::fromCode(*code));
      } else {
        for (char c : std::get<std::string_view>(entry)) {
          keys_.push_back(Key::ordinary(static_cast<unsigned char>(c)));
        }
      }
    }
  }
  void addKey(Key key) { keys_.push_back(std::move(key)); }

  Key nextKey() override {
    if (keys_.empty()) throw InputClosed{InputClosed::Reason::ScriptEnded};
    Key key = keys_.front();
    keys_.pop_front();
    ++keysRead_;
    return key;
  }

  std::size_t remaining() const { return keys_.size(); }
  std::size_t keysRead() const { return keysRead_; }

 private:
  std::deque<Key> keys_;
  std::size_t keysRead_ = 0;
};

}  // namespace solvek::testing
