/*
 * Finds the netCDF-C functions in the shared library at run time and hands them out as one table
 * of function pointers. Callers go through netcdf(), which fills the table at its first successful
 * call and returns the same one from then on. A library that cannot be loaded becomes a
 * GridProblem, so callers get a usable table or an exception and need no null check.
 */
#include "grid/netcdf_library.hpp"

#include <string>

#include "grid/grid_problem.hpp"
#include "platform/loader/shared_library.hpp"

namespace solvek {

namespace {

// The library the build found (its soname), as the package depends on it.
constexpr const char* kLibraryName = SOLVEK_NETCDF_SONAME;

NetcdfLibrary load() {
  const SharedLibrary library(kLibraryName, "the NetCDF library");
  NetcdfLibrary calls{};
  // Each text must name the function its member is declared from, as the call is made with the
  // header's signature. A call added to NetcdfLibrary needs its line here too; without one its
  // pointer stays null from the initialisation above.
  library.find(calls.strError, "nc_strerror");
  library.find(calls.setChunkCache, "nc_set_chunk_cache");
  library.find(calls.open, "nc_open");
  library.find(calls.create, "nc_create");
  library.find(calls.endDef, "nc_enddef");
  library.find(calls.close, "nc_close");
  library.find(calls.inqNVars, "nc_inq_nvars");
  library.find(calls.inqVarIds, "nc_inq_varids");
  library.find(calls.inqVar, "nc_inq_var");
  library.find(calls.inqVarDimId, "nc_inq_vardimid");
  library.find(calls.inqVarChunking, "nc_inq_var_chunking");
  library.find(calls.inqVarFilterIds, "nc_inq_var_filter_ids");
  library.find(calls.setVarChunkCache, "nc_set_var_chunk_cache");
  library.find(calls.inqDim, "nc_inq_dim");
  library.find(calls.inqAttName, "nc_inq_attname");
  library.find(calls.inqAtt, "nc_inq_att");
  library.find(calls.getAttText, "nc_get_att_text");
  library.find(calls.getAttString, "nc_get_att_string");
  library.find(calls.getAttDouble, "nc_get_att_double");
  library.find(calls.freeString, "nc_free_string");
  library.find(calls.getVaraFloat, "nc_get_vara_float");
  library.find(calls.getVaraShort, "nc_get_vara_short");
  library.find(calls.getVaraDouble, "nc_get_vara_double");
  library.find(calls.defDim, "nc_def_dim");
  library.find(calls.defVar, "nc_def_var");
  library.find(calls.defVarChunking, "nc_def_var_chunking");
  library.find(calls.defVarDeflate, "nc_def_var_deflate");
  library.find(calls.defVarFill, "nc_def_var_fill");
  library.find(calls.copyAtt, "nc_copy_att");
  library.find(calls.putAttText, "nc_put_att_text");
  library.find(calls.putAttSchar, "nc_put_att_schar");
  library.find(calls.putVarDouble, "nc_put_var_double");
  library.find(calls.putVaraDouble, "nc_put_vara_double");
  library.find(calls.putVaraFloat, "nc_put_vara_float");
  library.find(calls.putVaraSchar, "nc_put_vara_schar");
  return calls;
}

}  // namespace

const NetcdfLibrary& netcdf() {
  // A failed load throws and is tried again at the next call.
  try {
    // A static whose initialiser throws stays uninitialised in C++, which is what lets a later
    // call try again.
    static const NetcdfLibrary calls = load();
    return calls;
  } catch (const LibraryUnavailable& unavailable) {
    // Grid callers then meet the same exception type for a missing library as for a bad file.
    throw GridProblem{unavailable.what()};
  }
}

}  // namespace solvek
