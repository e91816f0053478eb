/*
 * Names the site menu as the next step, doing nothing else.
 */
#include "files/file_manager.hpp"

namespace solvek {

Step FileManager::run() { return Step::SiteMenu; }

}  // namespace solvek
