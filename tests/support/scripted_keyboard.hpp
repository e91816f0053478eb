#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/keyboard.hpp"

namespace solvek::testing {

/// A keyboard that hands out a script of keys and then ends the run. Script
/// entries are key codes (kF1, kEnter, 'a') or texts typed key by key. A hook
/// sees every wait for a key, so that a test can look at the program as it
/// waits, break something at the right moment or add keys as it goes.
class ScriptedKeyboard : public Keyboard {
 public:
  using Entry = std::variant<KeyCode, std::string_view>;

  ScriptedKeyboard() = default;
  ScriptedKeyboard(std::initializer_list<Entry> script) { add(script); }

  void add(std::initializer_list<Entry> script) {
    for (const Entry& entry : script)
      addEntry(entry);
  }
  void add(const std::vector<Entry>& script) {
    for (const Entry& entry : script)
      addEntry(entry);
  }
  void addKey(Key key) { keys_.push_back(std::move(key)); }

  /// Runs at every wait for a key, the one that finds the script ended too.
  void onEveryWait(std::function<void()> hook) { hook_ = std::move(hook); }
  /// Runs `action` once, just before the next key added from now on is
  /// handed out (or the end of the script found in its place).
  void beforeNextKey(std::function<void()> action) {
    actions_.emplace(keysRead_ + keys_.size(), std::move(action));
  }
  /// How the input ends once the keys are used up.
  void endWith(InputClosed::Reason reason) { endReason_ = reason; }

  Key nextKey() override {
    if (hook_) hook_();
    const auto [first, last] = actions_.equal_range(keysRead_);
    for (auto action = first; action != last; ++action)
      action->second();
    actions_.erase(first, last);
    if (keys_.empty()) throw InputClosed{endReason_};
    Key key = std::move(keys_.front());
    keys_.pop_front();
    ++keysRead_;
    return key;
  }

  std::size_t remaining() const { return keys_.size(); }
  std::size_t keysRead() const { return keysRead_; }

 private:
  void addEntry(const Entry& entry) {
    if (const auto* code = std::get_if<KeyCode>(&entry)) {
      keys_.push_back(Key::fromCode(*code));
    } else {
      for (char c : std::get<std::string_view>(entry)) {
        keys_.push_back(Key::ordinary(static_cast<unsigned char>(c)));
      }
    }
  }

  std::deque<Key> keys_;
  std::size_t keysRead_ = 0;
  std::function<void()> hook_;
  std::multimap<std::size_t, std::function<void()>> actions_;
  InputClosed::Reason endReason_ = InputClosed::Reason::ScriptEnded;
};

}  // namespace solvek::testing
