#pragma once

namespace solvek {

/// What an operation of the file manager leaves behind: its prompts stand
/// over the listing, and the files or the directory it lists may have
/// changed, so a stale listing is drawn again.
enum class ListingState { Current, Stale };

}  // namespace solvek
