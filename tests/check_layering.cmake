# The core (device/, config/, service/, analysis/) and the command line (cli/) include nothing of
# the window: no Qt Gui or Widgets header and nothing from app/, tables/ or views/.
# Run as: cmake -DSOURCE_DIR=... -P check_layering.cmake
set(forbidden
    "#[ \t]*include[ \t]*[<\"](QtWidgets|QtGui)[/>\"]"
    "#[ \t]*include[ \t]*[<\"](QApplication|QGuiApplication|QWidget|QMainWindow|QDialog|QMessageBox|QFileDialog|QInputDialog|QPainter|QColor|QImage|QPixmap|QStyle|QTableWidget|QAbstractItemDelegate|QStyledItemDelegate)[>\"]"
    "#[ \t]*include[ \t]*\"(app|tables|views)/"
    "#[ \t]*include[ \t]*[<\"]ui_[a-z_]+\\.h[>\"]")
set(failures "")
foreach(folder device config service analysis cli)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source ${sources})
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            foreach(pattern ${forbidden})
                if(line MATCHES "${pattern}")
                    file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
                    string(APPEND failures "\n  ${rel}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "window headers included outside the window:${failures}")
endif()
