# cmake -DFROM=file -DINTO=folder -P DatedCopy.cmake: copies a file into a folder, dated
# SOURCE_DATE_EPOCH when that is set and with its own time otherwise.
file(COPY ${FROM} DESTINATION ${INTO})
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  get_filename_component(name ${FROM} NAME)
  execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${INTO}/${name} COMMAND_ERROR_IS_FATAL ANY)
endif()
