#pragma once

#include <netcdf.h>
#include <netcdf_filter.h>

namespace solvek {

/// The calls the grid makes into netCDF-C, found in the shared library when a grid is first
/// read or written: netCDF brings HDF5, curl and a score of libraries more, which no other
/// command and not the screens use, so the program maps them only for `solvek grid`.
/// The names are netCDF's without the `nc_` prefix, in camel case.
struct NetcdfLibrary {
  decltype(&::nc_strerror) strError;
  decltype(&::nc_set_chunk_cache) setChunkCache;
  decltype(&::nc_open) open;
  decltype(&::nc_create) create;
  decltype(&::nc_enddef) endDef;
  decltype(&::nc_close) close;
  decltype(&::nc_inq_nvars) inqNVars;
  decltype(&::nc_inq_varids) inqVarIds;
  decltype(&::nc_inq_var) inqVar;
  decltype(&::nc_inq_vardimid) inqVarDimId;
  decltype(&::nc_inq_var_chunking) inqVarChunking;
  decltype(&::nc_inq_var_filter_ids) inqVarFilterIds;
  decltype(&::nc_set_var_chunk_cache) setVarChunkCache;
  decltype(&::nc_inq_dim) inqDim;
  decltype(&::nc_inq_attname) inqAttName;
  decltype(&::nc_inq_att) inqAtt;
  decltype(&::nc_get_att_text) getAttText;
  decltype(&::nc_get_att_string) getAttString;
  decltype(&::nc_get_att_double) getAttDouble;
  decltype(&::nc_free_string) freeString;
  decltype(&::nc_get_vara_float) getVaraFloat;
  decltype(&::nc_get_vara_short) getVaraShort;
  decltype(&::nc_get_vara_double) getVaraDouble;
  decltype(&::nc_def_dim) defDim;
  decltype(&::nc_def_var) defVar;
  decltype(&::nc_def_var_chunking) defVarChunking;
  decltype(&::nc_def_var_deflate) defVarDeflate;
  decltype(&::nc_def_var_fill) defVarFill;
  decltype(&::nc_copy_att) copyAtt;
  decltype(&::nc_put_att_text) putAttText;
  decltype(&::nc_put_att_schar) putAttSchar;
  decltype(&::nc_put_var_double) putVarDouble;
  decltype(&::nc_put_vara_double) putVaraDouble;
  decltype(&::nc_put_vara_float) putVaraFloat;
  decltype(&::nc_put_vara_schar) putVaraSchar;
};

/// netCDF-C, loaded at the first call. Throws a GridProblem naming the library when it or one
/// of its calls cannot be found.
const NetcdfLibrary& netcdf();

}  // namespace solvek
