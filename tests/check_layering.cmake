# The core (base/, device/, config/, service/, analysis/, session/) and the command line (cli/) include
# nothing of the window: no Qt Gui or Widgets header and nothing from app/, tables/ or
# views/. Inside the core the includes point one way: base/ (the result shape every core
# folder shares) includes no other folder of the program, device/ nothing from config/,
# service/, analysis/ or session/, config/ nothing from service/ or session/, and session/
# (one Orvel's session and its jobs) nothing from service/.
# Run as: cmake -DSOURCE_DIR=... -P check_layering.cmake
set(forbidden
    "#[ \t]*include[ \t]*[<\"](QtWidgets|QtGui)[/>\"]"
    "#[ \t]*include[ \t]*[<\"](QApplication|QGuiApplication|QWidget|QMainWindow|QDialog|QMessageBox|QFileDialog|QInputDialog|QPainter|QColor|QImage|QPixmap|QStyle|QTableWidget|QAbstractItemDelegate|QStyledItemDelegate)[>\"]"
    "#[ \t]*include[ \t]*\"(app|tables|views)/"
    "#[ \t]*include[ \t]*[<\"]ui_[a-z_]+\\.h[>\"]")
set(below_base "#[ \t]*include[ \t]*\"(device|config|service|analysis|session|cli)/")
set(below_device "#[ \t]*include[ \t]*\"(config|service|analysis|session)/")
set(below_config "#[ \t]*include[ \t]*\"(service|session)/")
set(below_session "#[ \t]*include[ \t]*\"service/")

set(failures "")
foreach(folder base device config service analysis session cli)
    set(patterns ${forbidden})
    if(folder STREQUAL "base")
        list(APPEND patterns "${below_base}")
    elseif(folder STREQUAL "device")
        list(APPEND patterns "${below_device}")
    elseif(folder STREQUAL "config")
        list(APPEND patterns "${below_config}")
    elseif(folder STREQUAL "session")
        list(APPEND patterns "${below_session}")
    endif()
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source ${sources})
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            foreach(pattern ${patterns})
                if(line MATCHES "${pattern}")
                    file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
                    string(APPEND failures "\n  ${rel}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "includes against the layering (window headers outside the window, "
                        "or a core folder reaching upwards):${failures}")
endif()
