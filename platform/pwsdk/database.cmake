# The database side of pwsdk: objects, dictionaries, xrecords, resbuf chains, symbol
# tables, entities, run-time classes, the DXF filer, the dump and the SVG plot.
target_sources(pwsdk PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/db/db_block_reference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_block_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_curve_interface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_curves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_dictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_entity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_hatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_id.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_polyline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_polyline_2d3d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_proxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_sortents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_spatial_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_symbol_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_undo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/db_xrecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf/dxf_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf/dxf_filer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf/dxf_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf/dxf_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf/dxf_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/ge_curve_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/plot_svg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/rb_chain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/rb_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/rx_class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db/sym_util.cpp)

velm_add_test(pwsdk_db_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_dictionary_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_geometry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_plot_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/dxf_tag_stream_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_reactor_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_resbuf_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_spatial_index_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/dxf_ezdxf_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/dxf_roundtrip_test.cpp
  LIBS pwsdk)
