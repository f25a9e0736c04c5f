# Release builds are hardened the way Debian builds its packages: fortified
# libc calls, stack protector, read-only relocations resolved at start-up,
# and a position-independent executable. Sanitizer and fuzzing builds go
# without: fortified calls would check memory ahead of AddressSanitizer.
if(MSVC OR QUILLORY_SANITIZE OR QUILLORY_FUZZ)
  return()
endif()
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(release_config "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>")
add_compile_definitions($<${release_config}:_FORTIFY_SOURCE=2>)
add_compile_options($<${release_config}:-fstack-protector-strong>)
add_link_options($<${release_config}:LINKER:-z,relro,-z,now>)
