/* Reads one window of a program the way a screen reader does, over the accessibility bus:
 * its children by index, each with its role and name, and the text of those that have one.
 *
 * Usage: atspi_reader PROGRAM WINDOW
 * PROGRAM is the application's name on the bus, WINDOW the name (title) of one of its windows.
 * Prints "children N", then one line per child: "INDEX<TAB>ROLE<TAB>NAME", followed by
 * "<TAB>text: TEXT" for a child with a text (line breaks as \n), or "INDEX<TAB>missing" for a
 * child the bus does not give; one with a value (a slider) is followed by "<TAB>value: V from MIN
 * to MAX by STEP", as a screen reader reads it. A child that is a table is followed by "<TAB>table
 * ROWSxCOLUMNS" and a line "<TAB>row R: CELL | CELL..." for each row, its cells' names as a reader
 * speaks them, after a line "<TAB>columns: HEADER | HEADER...". Exits 1 when the program or the
 * window is not found (after looking for a few seconds), 2 on wrong usage. */
#include <atspi/atspi.h>
#include <stdio.h>
#include <string.h>

static AtspiAccessible* child_named(AtspiAccessible* parent, const char* name) {
    const gint count = atspi_accessible_get_child_count(parent, NULL);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(parent, i, NULL);
        if (!child) continue;
        gchar* child_name = atspi_accessible_get_name(child, NULL);
        const int found = child_name && strcmp(child_name, name) == 0;
        g_free(child_name);
        if (found) return child;
        g_object_unref(child);
    }
    return NULL;
}

static void print_escaped(const char* text) {
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            fputs("\\n", stdout);
        else if (*c == '\r')
            fputs("\\r", stdout);
        else if (*c == '\t')
            fputs("\\t", stdout);
        else
            putchar(*c);
    }
}

static void print_child(AtspiAccessible* window, gint index) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(window, index, NULL);
    gchar* role = child ? atspi_accessible_get_role_name(child, NULL) : NULL;
    if (!child || !role) {
        printf("%d\tmissing\n", index);
        if (child) g_object_unref(child);
        return;
    }
    gchar* name = atspi_accessible_get_name(child, NULL);
    printf("%d\t%s\t", index, role);
    print_escaped(name ? name : "");
    AtspiText* text = atspi_accessible_get_text_iface(child);
    if (text) {
        const gint length = atspi_text_get_character_count(text, NULL);
        gchar* content = atspi_text_get_text(text, 0, length, NULL);
        fputs("\ttext: ", stdout);
        print_escaped(content ? content : "");
        g_free(content);
        g_object_unref(text);
    }
    AtspiValue* value = atspi_accessible_get_value_iface(child);
    if (value) {
        printf("\tvalue: %g from %g to %g by %g", atspi_value_get_current_value(value, NULL),
               atspi_value_get_minimum_value(value, NULL),
               atspi_value_get_maximum_value(value, NULL),
               atspi_value_get_minimum_increment(value, NULL));
        g_object_unref(value);
    }
    AtspiTable* table = atspi_accessible_get_table_iface(child);
    if (table) {
        const gint rows = atspi_table_get_n_rows(table, NULL);
        const gint columns = atspi_table_get_n_columns(table, NULL);
        printf("\ttable %dx%d\n\tcolumns: ", rows, columns);
        for (gint c = 0; c < columns; ++c) {
            gchar* header = atspi_table_get_column_description(table, c, NULL);
            printf("%s", c ? " | " : "");
            print_escaped(header ? header : "");
            g_free(header);
        }
        for (gint r = 0; r < rows; ++r) {
            printf("\n\trow %d: ", r);
            for (gint c = 0; c < columns; ++c) {
                AtspiAccessible* cell = atspi_table_get_accessible_at(table, r, c, NULL);
                gchar* cell_name = cell ? atspi_accessible_get_name(cell, NULL) : NULL;
                printf("%s", c ? " | " : "");
                print_escaped(cell_name ? cell_name : "");
                g_free(cell_name);
                if (cell) g_object_unref(cell);
            }
        }
        g_object_unref(table);
    }
    putchar('\n');
    g_free(name);
    g_free(role);
    g_object_unref(child);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s PROGRAM WINDOW\n", argv[0]);
        return 2;
    }
    if (atspi_init() < 0) {
        fprintf(stderr, "atspi_reader: no accessibility bus\n");
        return 1;
    }
    AtspiAccessible* window = NULL;
    /* A window just shown reaches the bus a moment later. */
    for (int attempt = 0; attempt < 100 && !window; ++attempt) {
        AtspiAccessible* desktop = atspi_get_desktop(0);
        AtspiAccessible* program = child_named(desktop, argv[1]);
        if (program) {
            window = child_named(program, argv[2]);
            g_object_unref(program);
        }
        g_object_unref(desktop);
        if (!window) g_usleep(50000);
    }
    if (!window) {
        fprintf(stderr, "atspi_reader: no window \"%s\" of \"%s\" on the bus\n", argv[2], argv[1]);
        return 1;
    }
    const gint count = atspi_accessible_get_child_count(window, NULL);
    printf("children %d\n", count);
    for (gint i = 0; i < count; ++i)
        print_child(window, i);
    g_object_unref(window);
    return atspi_exit() < 0 ? 1 : 0;
}
