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
    const BindingFlags Publicos = BindingFlags.Public | BindingFlags.Instance;
    static readonly Type Tipo = typeof(CargarYGuardar.DatosAGuardar);

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 4 && args[0] == "write")
                return Escribir(args[1], int.Parse(args[2]), int.Parse(args[3]));
            if (args.Length >= 2 && args[0] == "read")
                return Leer(args[1], args, 2);
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("interop: " + e);
            return 1;
        }
        Console.Error.WriteLine("usage: write DIR COUNT SEED | read OUT FILE...");
        return 2;
    }

    static FieldInfo Campo(string nombre)
    {
        FieldInfo f = Tipo.GetField(nombre, Publicos);
        if (f == null) throw new InvalidOperationException("no field " + nombre);
        return f;
    }

    static string Codigo(int n) { return "Pregunta" + n + "CorrectaIncorrecta"; }

    static readonly string[] Banderas = {
        "ModoFacilCompleto", "ModoNormalCompleto", "ModoDificilCompleto",
        "ModoMuyDificilCompleto", "ModoFanaticoCompleto", "DificultadNormalDesbloqueada",
        "DificultadDificilDesbloqueada", "DificultadMuyDificilDesbloqueada",
        "DificultadFanaticoDesbloqueada",
    };

    // Builds one record from its values; equal texts become one object.
    static CargarYGuardar.DatosAGuardar Registro(int ganadas, int perdidas, string[] codigos,
                                                 bool[] banderas)
    {
        var d = new CargarYGuardar.DatosAGuardar();
        d.EstrellasGanadas = ganadas;
        d.EstrellasPerdidas = perdidas;
        var unicos = new Dictionary<string, string>();
        for (int n = 1; n <= 125; ++n)
        {
            string c = codigos[n - 1];
            if (c != null)
            {
                string visto;
                if (unicos.TryGetValue(c, out visto)) c = visto;
                else unicos[c] = c;
            }
            Campo(Codigo(n)).SetValue(d, c);
        }
        for (int i = 0; i < Banderas.Length; ++i) Campo(Banderas[i]).SetValue(d, banderas[i]);
        return d;
    }

    static string[] Todos(string c)
    {
        var codigos = new string[125];
        for (int i = 0; i < 125; ++i) codigos[i] = c;
        return codigos;
    }

    static List<CargarYGuardar.DatosAGuardar> CasosLimite()
    {
        var casos = new List<CargarYGuardar.DatosAGuardar>();
        var ninguna = new bool[9];
        var todas = new bool[9];
        for (int i = 0; i < 9; ++i) todas[i] = true;

        casos.Add(Registro(0, 0, Todos(""), ninguna));
        var siete = Todos("");
        siete[6] = "co";
        casos.Add(Registro(1, 0, siete, ninguna));
        casos.Add(Registro(125, 0, Todos("co"), todas));
        casos.Add(Registro(0, 0, Todos(null), ninguna));

        var ejemplo = Todos(null);
        string[] primeros = { "co", "in", "co", "", "" };
        Array.Copy(primeros, ejemplo, primeros.Length);
        casos.Add(Registro(2, 1, ejemplo, ninguna));

        string[] textos = { "co", "in", "", null, "CO", " co", "ñandú", "日本語", "😀",
                            new string('x', 128), new string('y', 20000) };
        var variado = new string[125];
        for (int i = 0; i < 125; ++i) variado[i] = textos[(i * 5 + i / 3) % textos.Length];
        var alternas = new bool[9];
        for (int i = 0; i < 9; ++i) alternas[i] = i % 2 == 0;
        casos.Add(Registro(int.MinValue, int.MaxValue, variado, alternas));

        var distintos = new string[125];
        for (int i = 0; i < 125; ++i) distintos[i] = i.ToString();
        casos.Add(Registro(-1, 7, distintos, todas));
        return casos;
    }

    static readonly string[] Alfabeto = { "a", "c", "i", "n", "o", "C", "O", " ", "ñ", "ü",
                                          "日", "本", "😀", "\"", "\\", "\n", "\u0001" };

    static string TextoAlAzar(Random azar)
    {
        int largo;
        int clase = azar.Next(20);
        if (clase == 0) largo = 120 + azar.Next(200);     // a two-byte length prefix
        else if (clase == 1 && azar.Next(10) == 0) largo = 16400;  // three bytes
        else largo = azar.Next(6);
        var sb = new StringBuilder();
        for (int i = 0; i < largo; ++i) sb.Append(Alfabeto[azar.Next(Alfabeto.Length)]);
        return sb.ToString();
    }

    static CargarYGuardar.DatosAGuardar RegistroAlAzar(Random azar)
    {
        string[] frecuentes = { "co", "in", "", null };
        var propios = new List<string>();
        for (int i = azar.Next(4); i > 0; --i) propios.Add(TextoAlAzar(azar));
        var codigos = new string[125];
        for (int i = 0; i < 125; ++i)
        {
            // Runs of one code, as play makes them, with now and then another text.
            if (i > 0 && azar.Next(3) == 0) codigos[i] = codigos[i - 1];
            else if (propios.Count > 0 && azar.Next(8) == 0) codigos[i] = propios[azar.Next(propios.Count)];
            else codigos[i] = frecuentes[azar.Next(frecuentes.Length)];
        }
        var banderas = new bool[9];
        for (int i = 0; i < 9; ++i) banderas[i] = azar.Next(2) == 1;
        int ganadas = azar.Next(3) == 0 ? azar.Next(int.MinValue, int.MaxValue) : azar.Next(126);
        int perdidas = azar.Next(3) == 0 ? azar.Next(int.MinValue, int.MaxValue) : azar.Next(126);
        return Registro(ganadas, perdidas, codigos, banderas);
    }

    static int Escribir(string carpeta, int cuantos, int semilla)
    {
        var registros = CasosLimite();
        var azar = new Random(semilla);
        for (int i = 0; i < cuantos; ++i) registros.Add(RegistroAlAzar(azar));

        var json = new StringBuilder("[\n");
        var formateador = new BinaryFormatter();
        for (int i = 0; i < registros.Count; ++i)
        {
            string nombre = i.ToString("D3") + ".dat";
            using (var f = File.Create(Path.Combine(carpeta, nombre)))
                formateador.Serialize(f, registros[i]);
            json.Append(i == 0 ? "" : ",\n");
            json.Append("{\"file\": ").Append(Cadena(nombre)).Append(", \"record\": ");
            Json(registros[i], json);
            json.Append("}");
        }
        json.Append("\n]\n");
        File.WriteAllText(Path.Combine(carpeta, "records.json"), json.ToString(),
                          new UTF8Encoding(false));
        return 0;
    }

    static int Leer(string salida, string[] archivos, int desde)
    {
        var json = new StringBuilder("[\n");
        var formateador = new BinaryFormatter();
        for (int i = desde; i < archivos.Length; ++i)
        {
            object leido;
            using (var f = File.OpenRead(archivos[i])) leido = formateador.Deserialize(f);
            var d = leido as CargarYGuardar.DatosAGuardar;
            if (d == null) throw new InvalidDataException(archivos[i] + ": root is " + leido.GetType());
            json.Append(i == desde ? "" : ",\n");
            json.Append("{\"file\": ").Append(Cadena(Path.GetFileName(archivos[i])));
            json.Append(", \"record\": ");
            Json(d, json);
            json.Append("}");
        }
        json.Append("\n]\n");
        File.WriteAllText(salida, json.ToString(), new UTF8Encoding(false));
        return 0;
    }

    // The values by field name; the C++ side compares by name, so order does not matter.
    static void Json(CargarYGuardar.DatosAGuardar d, StringBuilder sb)
    {
        sb.Append('{');
        bool primero = true;
        foreach (FieldInfo f in Tipo.GetFields(Publicos))
        {
            if (!primero) sb.Append(", ");
            primero = false;
            sb.Append(Cadena(f.Name)).Append(": ");
            object v = f.GetValue(d);
            if (v == null) sb.Append("null");
            else if (v is bool) sb.Append((bool)v ? "true" : "false");
            else if (v is int) sb.Append(((int)v).ToString(System.Globalization.CultureInfo.InvariantCulture));
            else sb.Append(Cadena((string)v));
        }
        sb.Append('}');
    }

    static string Cadena(string s)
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
