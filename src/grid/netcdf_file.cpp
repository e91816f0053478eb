/*
 * Opens a NetCDF file, describes its variables once and reads whole variables or hyperslabs from
 * it. The constructor walks the variables, gathers dimensions and attributes, and sets the chunk
 * cache by how each one is stored; later lookups search that description without asking netCDF
 * again. Reads take a described variable, choose the netCDF call by its stored type and give
 * values as stored, with no scale or offset applied. Failed calls that matter to the result go
 * through checkNetcdf, which throws a GridProblem. The double reads share one scratch buffer, so
 * two of them must not run at once on the same object.
 */
#include "grid/netcdf_file.hpp"

#include <netcdf.h>

#include <algorithm>
#include <utility>

#include "grid/grid_problem.hpp"
#include "grid/netcdf_library.hpp"

namespace solvek {

namespace {

// 4 << 20 bytes is 4 MiB. This is what a variable's cache starts with; readDirectly then takes it
// away from chunked variables without filters.
constexpr std::size_t kChunkCacheBytes = std::size_t{4} << 20;
constexpr std::size_t kChunkCacheSlots = 1009;

// Reads a variable's attributes by index, 0 to count - 1: first the name, then type and length,
// then the value by type. Text ends up in one string, and numbers of whatever stored type come
// back as doubles. A numeric attribute of length zero is kept, with no numbers.
std::vector<NcAttribute> attributesOf(int file, int variable, int count, const std::string& path) {
  std::vector<NcAttribute> attributes;
  for (int i = 0; i < count; ++i) {
    char name[NC_MAX_NAME + 1] = {};
    checkNetcdf(netcdf().inqAttName(file, variable, i, name), path);
    nc_type type = NC_NAT;
    std::size_t length = 0;
    checkNetcdf(netcdf().inqAtt(file, variable, name, &type, &length), path);
    NcAttribute attribute;
    attribute.name = name;
    if (type == NC_CHAR) {
      attribute.isText = true;
      attribute.text.resize(length);
      if (length > 0)
        checkNetcdf(netcdf().getAttText(file, variable, name, attribute.text.data()), path);
      // Some writers count the terminating zero.
      while (!attribute.text.empty() && attribute.text.back() == '\0')
        attribute.text.pop_back();
    } else if (type == NC_STRING) {
      attribute.isText = true;
      // The array holds only pointers; netCDF allocates the strings themselves, so they are copied
      // out and then given back through freeString.
      std::vector<char*> texts(length, nullptr);
      checkNetcdf(netcdf().getAttString(file, variable, name, texts.data()), path);
      for (std::size_t t = 0; t < length; ++t) {
        // Several strings become one text with a space between: "a" and "b" give "a b". A null
        // entry adds nothing.
        if (texts[t] != nullptr) attribute.text += (t > 0 ? " " : "") + std::string(texts[t]);
      }
      netcdf().freeString(length, texts.data());
    } else if (length > 0) {
      attribute.numbers.resize(length);
      checkNetcdf(netcdf().getAttDouble(file, variable, name, attribute.numbers.data()), path);
    }
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

bool filteredVariable(int file, int variable) {
  // The null pointer leaves out the filter ids, as only their number is wanted here.
  std::size_t filters = 0;
  // A variable that cannot say is taken as filtered: its blocks then follow its chunks.
  return netcdf().inqVarFilterIds(file, variable, &filters, nullptr) != NC_NOERR || filters > 0;
}

// A chunk that passes through no filter is read in parts straight from the file into the
// block; kept in the cache, it would be read whole and copied out again. Filtered chunks are
// decoded whole, and kept while the blocks in them are read.
void readDirectly(int file, int variable) {
  int storage = NC_CONTIGUOUS;
  // Contiguous variables have no chunk cache to change, and filtered ones need theirs. A failed
  // query also leaves the cache as it is, which affects speed but not the values read.
  if (netcdf().inqVarChunking(file, variable, &storage, nullptr) != NC_NOERR ||
      storage != NC_CHUNKED || filteredVariable(file, variable)) {
    return;
  }
  netcdf().setVarChunkCache(file, variable, 0, 0, 0.0f);
}

}  // namespace

void checkNetcdf(int status, const std::string& subject) {
  if (status == NC_NOERR) return;
  // This status gets its own wording; every other one is told in netCDF's words.
  if (status == NC_ENOTNC) throw GridProblem{subject + ": not a NetCDF file"};
  throw GridProblem{subject + ": " + netcdf().strError(status)};
}

const NcAttribute* NcVariable::attribute(std::string_view attributeName) const {
  for (const NcAttribute& attribute : attributes) {
    if (attribute.name == attributeName) return &attribute;
  }
  return nullptr;
}

// A missing attribute and a numeric one both give empty text, so a caller cannot tell them from an
// attribute that is itself empty.
std::string NcVariable::text(std::string_view attributeName) const {
  const NcAttribute* found = attribute(attributeName);
  return found != nullptr && found->isText ? found->text : std::string();
}

std::optional<double> NcVariable::number(std::string_view attributeName) const {
  const NcAttribute* found = attribute(attributeName);
  // Text is not parsed: an attribute holding the characters "0.1" gives nothing here. The check
  // for empty numbers guards front().
  if (found == nullptr || found->isText || found->numbers.empty()) return std::nullopt;
  return found->numbers.front();
}

NetcdfInput::NetcdfInput(std::string path) : path_(std::move(path)) {
  // A small chunk cache for each variable: blocks are read in the order the file stores them,
  // so a chunk is wanted again only while it is being read.
  netcdf().setChunkCache(kChunkCacheBytes, kChunkCacheSlots, 0.75f);
  // Opened outside the try: when this fails there is no file to close. The cache sizes above had
  // to be set first, because netCDF applies them to files opened afterwards.
  checkNetcdf(netcdf().open(path_.c_str(), NC_NOWRITE, &id_), path_);
  try {
    int count = 0;
    checkNetcdf(netcdf().inqNVars(id_, &count), path_);
    std::vector<int> ids(static_cast<std::size_t>(count));
    checkNetcdf(netcdf().inqVarIds(id_, &count, ids.data()), path_);
    for (const int id : ids) {
      NcVariable variable;
      variable.id = id;
      char name[NC_MAX_NAME + 1] = {};
      nc_type type = NC_NAT;
      int dimensionCount = 0;
      int attributeCount = 0;
      checkNetcdf(netcdf().inqVar(id_, id, name, &type, &dimensionCount, nullptr, &attributeCount),
                  path_);
      std::vector<int> dimensionIds(static_cast<std::size_t>(dimensionCount));
      checkNetcdf(netcdf().inqVarDimId(id_, id, dimensionIds.data()), path_);
      variable.name = name;
      variable.type = type;
      for (const int dimensionId : dimensionIds) {
        NcDimension dimension;
        dimension.id = dimensionId;
        char dimensionName[NC_MAX_NAME + 1] = {};
        checkNetcdf(netcdf().inqDim(id_, dimensionId, dimensionName, &dimension.length), path_);
        dimension.name = dimensionName;
        variable.dimensions.push_back(std::move(dimension));
      }
      variable.attributes = attributesOf(id_, id, attributeCount, path_);
      // Done while the file is being described, so the cache is settled before any of the
      // variable's values are read.
      readDirectly(id_, id);
      variables_.push_back(std::move(variable));
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the file has to be
    // closed here before the error goes on.
    netcdf().close(id_);
    throw;
  }
}

NetcdfInput::~NetcdfInput() {
  netcdf().close(id_);
}

const NcVariable* NetcdfInput::variable(std::string_view name) const {
  for (const NcVariable& variable : variables_) {
    if (variable.name == name) return &variable;
  }
  return nullptr;
}

std::string NetcdfInput::globalText(std::string_view attributeName) const {
  const std::string name(attributeName);
  nc_type type = NC_NAT;
  std::size_t length = 0;
  // Here a missing attribute is an ordinary answer and not an error, so the status is tested
  // instead of passed to checkNetcdf.
  if (netcdf().inqAtt(id_, NC_GLOBAL, name.c_str(), &type, &length) != NC_NOERR ||
      type != NC_CHAR) {
    return {};
  }
  std::string text(length, '\0');
  if (length > 0)
    checkNetcdf(netcdf().getAttText(id_, NC_GLOBAL, name.c_str(), text.data()), path_);
  while (!text.empty() && text.back() == '\0')
    text.pop_back();
  return text;
}

std::vector<std::size_t> NetcdfInput::chunking(const NcVariable& variable) const {
  // At least one element, so that a scalar variable still passes a usable pointer; the resize
  // below brings the result back to one size per dimension.
  std::vector<std::size_t> sizes(std::max<std::size_t>(1, variable.dimensions.size()));
  int storage = NC_CONTIGUOUS;
  if (netcdf().inqVarChunking(id_, variable.id, &storage, sizes.data()) != NC_NOERR ||
      storage != NC_CHUNKED) {
    return {};
  }
  sizes.resize(variable.dimensions.size());
  return sizes;
}

bool NetcdfInput::filtered(const NcVariable& variable) const {
  // Chunking is asked first because filteredVariable answers true when its query fails: a
  // contiguous variable must not be taken as filtered that way.
  return !chunking(variable).empty() && filteredVariable(id_, variable.id);
}

// Builds a hyperslab that starts at zero and spans every dimension: lengths 3 and 4 give count {3,
// 4} and 12 values. A dimension of length zero returns an empty vector without a read.
std::vector<double> NetcdfInput::readWhole(const NcVariable& variable) const {
  std::size_t size = 1;
  std::vector<std::size_t> start;
  std::vector<std::size_t> count;
  for (const NcDimension& dimension : variable.dimensions) {
    size *= dimension.length;
    start.push_back(0);
    count.push_back(dimension.length);
  }
  std::vector<double> values(size);
  if (size == 0) return values;
  // A scalar has no dimensions, so its size stays 1; one start and one count are given to keep
  // both arrays non-empty.
  if (start.empty()) {
    start.push_back(0);
    count.push_back(1);
  }
  read(variable, start, count, values.data());
  return values;
}

void NetcdfInput::read(const NcVariable& variable, const std::vector<std::size_t>& start,
                       const std::vector<std::size_t>& count, StoredValues& values) const {
  std::size_t size = 1;
  for (const std::size_t n : count)
    size *= n;
  // Set before anything is sized, as it decides which of the two vectors size() and operator[]
  // use. The other vector may still hold values from an earlier block.
  values.singles = variable.type == NC_FLOAT;
  if (!values.singles) {
    values.wide.resize(size);
    read(variable, start, count, values.wide.data());
    return;
  }
  values.single.resize(size);
  checkNetcdf(
      netcdf().getVaraFloat(id_, variable.id, start.data(), count.data(), values.single.data()),
      path_ + ": variable " + variable.name);
}

void NetcdfInput::read(const NcVariable& variable, const std::vector<std::size_t>& start,
                       const std::vector<std::size_t>& count, double* values) const {
  const std::string subject = path_ + ": variable " + variable.name;
  std::size_t size = 1;
  for (const std::size_t n : count)
    size *= n;
  // Read as stored and widened here: netCDF-C converts through a buffer it allocates for every
  // call, which costs more than the reading on a large grid.
  const auto widen = [&](auto* stored) {
    for (std::size_t i = size; i-- > 0;)
      values[i] = static_cast<double>(stored[i]);
  };
  switch (variable.type) {
    case NC_FLOAT:
      // The scratch buffer is counted in doubles, each with room for two floats, rounded up: 5
      // floats take (5 + 1) / 2 = 3 doubles.
      scratch_.resize((size + 1) / 2);
      checkNetcdf(netcdf().getVaraFloat(id_, variable.id, start.data(), count.data(),
                                        reinterpret_cast<float*>(scratch_.data())),
                  subject);
      widen(reinterpret_cast<const float*>(scratch_.data()));
      return;
    case NC_SHORT:
      // Four shorts fit in a double, again rounded up: 5 shorts take (5 + 3) / 4 = 2 doubles.
      scratch_.resize((size + 3) / 4);
      checkNetcdf(netcdf().getVaraShort(id_, variable.id, start.data(), count.data(),
                                        reinterpret_cast<short*>(scratch_.data())),
                  subject);
      widen(reinterpret_cast<const short*>(scratch_.data()));
      return;
    default:
      // Doubles go straight into the caller's array, and netCDF converts the remaining numeric
      // types. The array must have room for the product of the counts.
      checkNetcdf(netcdf().getVaraDouble(id_, variable.id, start.data(), count.data(), values),
                  subject);
  }
}

}  // namespace solvek
