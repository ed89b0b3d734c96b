# Copies the generated files into the application folder. The database is
# copied only when the folder has none: it holds the student's work.
file(MAKE_DIRECTORY ${APP}/Resources ${APP}/Pictures ${APP}/Video)
file(GLOB pictures ${GEN}/Resources/*)
foreach(p ${pictures})
  file(COPY ${p} DESTINATION ${APP}/Resources)
endforeach()
if(EXISTS ${GEN}/splash1.aif)
  file(COPY ${GEN}/splash1.aif DESTINATION ${APP})
endif()
if(NOT EXISTS ${APP}/QRT7B.rsd AND EXISTS ${GEN}/QRT7B.rsd)
  file(COPY ${GEN}/QRT7B.rsd DESTINATION ${APP})
endif()
# The dictionary likewise: the user dictionary beside it holds the student's words.
set(dict "base dictionary/MagicSpeller SCOWL-6 base dict")
if(NOT EXISTS "${APP}/${dict}" AND EXISTS "${GEN}/${dict}")
  file(COPY "${GEN}/${dict}" DESTINATION "${APP}/base dictionary")
endif()
# The sample question pictures and video, each only when absent: the student may
# have replaced or removed files of these folders.
foreach(folder Pictures Video)
  file(GLOB media ${GEN}/${folder}/*)
  foreach(m ${media})
    get_filename_component(name ${m} NAME)
    if(NOT EXISTS ${APP}/${folder}/${name})
      file(COPY ${m} DESTINATION ${APP}/${folder})
    endif()
  endforeach()
endforeach()
