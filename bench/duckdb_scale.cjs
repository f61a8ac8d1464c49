// The sawlog load worked out by DuckDB, for bench/compare_scale.py: the same formulas as the
// program's, in SQL, read from a CSV and written to one, on a given number of threads. Only the
// numbers: DuckDB writes no display texts, checks nothing and tells of no row.
//
// usage: node duckdb_scale.cjs LOAD OUTPUT THREADS    (@duckdb/node-api on NODE_PATH)
const { DuckDBInstance } = require('@duckdb/node-api');

const [load, output, threads] = process.argv.slice(2);
const quoted = (text) => "'" + text.replaceAll("'", "''") + "'";

// The parentheses keep the order of the program's double operations; the per-log counts are
// rounded, halves to even, before the quantity; the price is per thousand board feet of the
// rule the row names.
const query = `
COPY (
  WITH logs AS (
    SELECT *, ((diameter / 2) / form_class) * 100 AS radius
    FROM read_csv(${quoted(load)}, header = true, columns = {
      'tag': 'VARCHAR', 'diameter': 'DOUBLE', 'length': 'DOUBLE', 'form_class': 'DOUBLE',
      'weight': 'DOUBLE', 'quantity': 'DOUBLE', 'price': 'DOUBLE', 'rule': 'VARCHAR'})
  ), scaled AS (
    SELECT tag, diameter, length, form_class, weight, quantity, price, rule,
      quantity * (weight * ((length * ((radius * radius) * 3.14)) / 144)) AS total_weight,
      quantity * ((length * ((diameter - 4) * (diameter - 4))) / 16) AS doyle,
      round_even(((length * (((0.796 * (diameter * diameter)) - (1.375 * diameter)) - 1.23))
                  / 16) / 5, 0) * 5 * quantity AS international,
      round_even(((length * (((0.79 * (diameter * diameter)) - (2 * diameter)) - 4)) / 16) / 10,
                 0) * 10 * quantity AS scribner
    FROM logs
  )
  SELECT *, (CASE rule WHEN 'doyle' THEN round(doyle) WHEN 'international' THEN international
                       ELSE scribner END * price) / 1000 AS cost
  FROM scaled
) TO ${quoted(output)} (HEADER, DELIMITER ',')`;

(async () => {
  const instance = await DuckDBInstance.create(':memory:', { threads: String(threads) });
  const connection = await instance.connect();
  await connection.run(query);
})().catch((error) => {
  console.error(error);
  process.exit(2);
});
