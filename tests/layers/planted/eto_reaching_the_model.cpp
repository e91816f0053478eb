// Planted across a forbidden edge: the ETo library reaching the model above it.
#include "model/site_file.hpp"
