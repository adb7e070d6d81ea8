# cmake -DFROM=file -DINTO=folder [-DAS=name] -P DatedCopy.cmake: copies a file into a folder,
# under another name if AS is given, dated SOURCE_DATE_EPOCH when that is set and with its
# own time otherwise.
get_filename_component(name ${FROM} NAME)
if(DEFINED AS)
  set(name ${AS})
endif()
if(NOT "${FROM}" STREQUAL "${INTO}/${name}")
  file(COPY_FILE ${FROM} ${INTO}/${name})
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${INTO}/${name} COMMAND_ERROR_IS_FATAL ANY)
endif()
