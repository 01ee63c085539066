// Drives mono's BinaryFormatter for the interop tests; one process per direction.
//   write DIR COUNT SEED   the edge cases and COUNT random records as DIR/NNN.dat, their values
//                          in DIR/records.json
//   read OUT FILE...       every FILE deserialized, its values written to OUT as JSON
// Equal texts in one record are one string object, as they are in the game (the literals
// "co", "in" and "" are interned), because BinaryFormatter writes a reference only for the
// same object: that is how the files on devices came to share string records.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Interop
{
    const BindingFlags PublicFields = BindingFlags.Public | BindingFlags.Instance;
    static readonly Type RecordType = typeof(CargarYGuardar.DatosAGuardar);

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 4 && args[0] == "write")
                return Write(args[1], int.Parse(args[2]), int.Parse(args[3]));
            if (args.Length >= 2 && args[0] == "read")
                return Read(args[1], args, 2);
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("interop: " + e);
            return 1;
        }
        Console.Error.WriteLine("usage: write DIR COUNT SEED | read OUT FILE...");
        return 2;
    }

    static FieldInfo Field(string name)
    {
        FieldInfo f = RecordType.GetField(name, PublicFields);
        if (f == null) throw new InvalidOperationException("no field " + name);
        return f;
    }

    static string CodeField(int n) { return "Pregunta" + n + "CorrectaIncorrecta"; }

    static readonly string[] FlagFields = {
        "ModoFacilCompleto", "ModoNormalCompleto", "ModoDificilCompleto",
        "ModoMuyDificilCompleto", "ModoFanaticoCompleto", "DificultadNormalDesbloqueada",
        "DificultadDificilDesbloqueada", "DificultadMuyDificilDesbloqueada",
        "DificultadFanaticoDesbloqueada",
    };

    // Builds one record from its values; equal texts become one object.
    static CargarYGuardar.DatosAGuardar Record(int earned, int lost, string[] codes,
                                                 bool[] flags)
    {
        var d = new CargarYGuardar.DatosAGuardar();
        d.EstrellasGanadas = earned;
        d.EstrellasPerdidas = lost;
        var interned = new Dictionary<string, string>();
        for (int n = 1; n <= 125; ++n)
        {
            string c = codes[n - 1];
            if (c != null)
            {
                string seen;
                if (interned.TryGetValue(c, out seen)) c = seen;
                else interned[c] = c;
            }
            Field(CodeField(n)).SetValue(d, c);
        }
        for (int i = 0; i < FlagFields.Length; ++i) Field(FlagFields[i]).SetValue(d, flags[i]);
        return d;
    }

    static string[] All(string c)
    {
        var codes = new string[125];
        for (int i = 0; i < 125; ++i) codes[i] = c;
        return codes;
    }

    static List<CargarYGuardar.DatosAGuardar> EdgeCases()
    {
        var cases = new List<CargarYGuardar.DatosAGuardar>();
        var none = new bool[9];
        var all = new bool[9];
        for (int i = 0; i < 9; ++i) all[i] = true;

        cases.Add(Record(0, 0, All(""), none));
        var seventh = All("");
        seventh[6] = "co";
        cases.Add(Record(1, 0, seventh, none));
        cases.Add(Record(125, 0, All("co"), all));
        cases.Add(Record(0, 0, All(null), none));

        var example = All(null);
        string[] first = { "co", "in", "co", "", "" };
        Array.Copy(first, example, first.Length);
        cases.Add(Record(2, 1, example, none));

        string[] texts = { "co", "in", "", null, "CO", " co", "ñandú", "日本語", "😀",
                            new string('x', 128), new string('y', 20000) };
        var varied = new string[125];
        for (int i = 0; i < 125; ++i) varied[i] = texts[(i * 5 + i / 3) % texts.Length];
        var alternate = new bool[9];
        for (int i = 0; i < 9; ++i) alternate[i] = i % 2 == 0;
        cases.Add(Record(int.MinValue, int.MaxValue, varied, alternate));

        var distinct = new string[125];
        for (int i = 0; i < 125; ++i) distinct[i] = i.ToString();
        cases.Add(Record(-1, 7, distinct, all));
        return cases;
    }

    static readonly string[] Alphabet = { "a", "c", "i", "n", "o", "C", "O", " ", "ñ", "ü",
                                          "日", "本", "😀", "\"", "\\", "\n", "\u0001" };

    static string RandomText(Random random)
    {
        int length;
        int kind = random.Next(20);
        if (kind == 0) length = 120 + random.Next(200);     // a two-byte length prefix
        else if (kind == 1 && random.Next(10) == 0) length = 16400;  // three bytes
        else length = random.Next(6);
        var sb = new StringBuilder();
        for (int i = 0; i < length; ++i) sb.Append(Alphabet[random.Next(Alphabet.Length)]);
        return sb.ToString();
    }

    static CargarYGuardar.DatosAGuardar RandomRecord(Random random)
    {
        string[] common = { "co", "in", "", null };
        var own = new List<string>();
        for (int i = random.Next(4); i > 0; --i) own.Add(RandomText(random));
        var codes = new string[125];
        for (int i = 0; i < 125; ++i)
        {
            // Runs of one code, as play makes them, with now and then another text.
            if (i > 0 && random.Next(3) == 0) codes[i] = codes[i - 1];
            else if (own.Count > 0 && random.Next(8) == 0) codes[i] = own[random.Next(own.Count)];
            else codes[i] = common[random.Next(common.Length)];
        }
        var flags = new bool[9];
        for (int i = 0; i < 9; ++i) flags[i] = random.Next(2) == 1;
        int earned = random.Next(3) == 0 ? random.Next(int.MinValue, int.MaxValue) : random.Next(126);
        int lost = random.Next(3) == 0 ? random.Next(int.MinValue, int.MaxValue) : random.Next(126);
        return Record(earned, lost, codes, flags);
    }

    static int Write(string folder, int count, int seed)
    {
        var records = EdgeCases();
        var random = new Random(seed);
        for (int i = 0; i < count; ++i) records.Add(RandomRecord(random));

        var json = new StringBuilder("[\n");
        var formatter = new BinaryFormatter();
        for (int i = 0; i < records.Count; ++i)
        {
            string name = i.ToString("D3") + ".dat";
            using (var f = File.Create(Path.Combine(folder, name)))
                formatter.Serialize(f, records[i]);
            json.Append(i == 0 ? "" : ",\n");
            json.Append("{\"file\": ").Append(Quoted(name)).Append(", \"record\": ");
            Json(records[i], json);
            json.Append("}");
        }
        json.Append("\n]\n");
        File.WriteAllText(Path.Combine(folder, "records.json"), json.ToString(),
                          new UTF8Encoding(false));
        return 0;
    }

    static int Read(string output, string[] files, int from)
    {
        var json = new StringBuilder("[\n");
        var formatter = new BinaryFormatter();
        for (int i = from; i < files.Length; ++i)
        {
            object read;
            using (var f = File.OpenRead(files[i])) read = formatter.Deserialize(f);
            var d = read as CargarYGuardar.DatosAGuardar;
            if (d == null) throw new InvalidDataException(files[i] + ": root is " + read.GetType());
            json.Append(i == from ? "" : ",\n");
            json.Append("{\"file\": ").Append(Quoted(Path.GetFileName(files[i])));
            json.Append(", \"record\": ");
            Json(d, json);
            json.Append("}");
        }
        json.Append("\n]\n");
        File.WriteAllText(output, json.ToString(), new UTF8Encoding(false));
        return 0;
    }

    // The values by field name; the C++ side compares by name, so order does not matter.
    static void Json(CargarYGuardar.DatosAGuardar d, StringBuilder sb)
    {
        sb.Append('{');
        bool first = true;
        foreach (FieldInfo f in RecordType.GetFields(PublicFields))
        {
            if (!first) sb.Append(", ");
            first = false;
            sb.Append(Quoted(f.Name)).Append(": ");
            object v = f.GetValue(d);
            if (v == null) sb.Append("null");
            else if (v is bool) sb.Append((bool)v ? "true" : "false");
            else if (v is int) sb.Append(((int)v).ToString(System.Globalization.CultureInfo.InvariantCulture));
            else sb.Append(Quoted((string)v));
        }
        sb.Append('}');
    }

    static string Quoted(string s)
    {
        var sb = new StringBuilder("\"");
        foreach (char c in s)
        {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        return sb.Append('"').ToString();
    }
}
